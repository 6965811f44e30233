#!/usr/bin/env python3
"""Builds the benchmark table from the results folder of run-bench.sh:
codec.csv (Google Benchmark medians), judge.txt (callgrind instruction
counts, one dump per case), windows.txt and web.txt (one line per
measurement)."""
import csv
import statistics
import sys

folder = sys.argv[1]
rows = []


def row(name, figure, floor, ratio, goal, reached, memory):
    rows.append((name, figure, floor, ratio, goal, "yes" if reached else "**no**", memory))


def codec():
    # With one repetition Google Benchmark gives the run itself, no median.
    medians, single = {}, {}
    with open(folder + "/codec.csv") as data:
        for record in csv.DictReader(data):
            name = record["name"]
            if name.endswith("_median"):
                medians[name[:-len("_median")]] = record
            elif not name.endswith(("_mean", "_stddev", "_cv")):
                single[name] = record
    medians = medians or single
    def lookup(prefix, sample):
        for name, record in medians.items():
            if name.startswith(prefix + "/" + sample):
                return float(record["bytes_per_second"]) / 1e6, float(record["peak_kB"] or 0)
        return None, None
    samples = {"french": "65 KB French quiz payload", "random": "40 KB random bytes",
               "repeats": "65 KB long repeats"}
    for ours, peer in (("pack", "compress"), ("unpack", "uncompress")):
        for sample, label in samples.items():
            rate, memory = lookup(ours, sample)
            peer_rate, peer_memory = lookup(peer, sample)
            if rate is None or peer_rate is None:
                continue
            peer_name = "compress -b12" if peer == "compress" else "uncompress"
            row("lzw%s, %s" % (ours.capitalize(), label), "%.0f MB/s" % rate,
                "%s: %.0f MB/s" % (peer_name, peer_rate), "%.2f" % (rate / peer_rate),
                "≥ 1.00 (as fast)", rate >= peer_rate,
                "%d kB / %s %d kB" % (memory, peer_name.split()[0], peer_memory))


def judge():
    counts = {}
    with open(folder + "/judge.txt") as data:
        for line in data:
            name, value = line.split()
            counts[name] = int(value)
    fill = counts.get("fill")
    for case in ("equal", "one-edit", "anagram", "shifted", "unrelated"):
        if case in counts and fill:
            ratio = counts[case] / fill
            row("judgeAnswer, 259 vs 259 characters, %s" % case, "{:,} instr.".format(counts[case]),
                "one 259 × 259 fill: {:,} instr.".format(fill), "%.2f" % ratio, "≤ 1.10", ratio <= 1.1,
                "%d kB" % counts.get("peak", 0))


def windows():
    # One line per measurement: label, round, ms=..., peak_kB=...
    runs = {}
    with open(folder + "/windows.txt") as data:
        for line in data:
            label, round_number, ms, peak = line.split()
            runs.setdefault(label, {})[int(round_number)] = (float(ms.split("=")[1]), int(peak.split("=")[1]))
    def median(label):
        return statistics.median(ms for ms, _ in runs[label].values()) if label in runs else None
    def peak(label):
        return max(kb for _, kb in runs[label].values()) if label in runs else 0
    def paired_ratio(figure, floors):
        # The median of the rounds' own ratios: a figure and its floors are
        # measured one after the other in a round, so a busy moment of the
        # machine slows both, where the medians of the columns may each come
        # from a different round.
        ratios = []
        for round_number, (ms, _) in runs.get(figure, {}).items():
            parts = [runs.get(label, {}).get(round_number) for label in floors]
            if None not in parts:
                ratios.append(ms / sum(part_ms for part_ms, _ in parts))
        return statistics.median(ratios) if ratios else None
    names = {"picture": "picture quiz, 90 × 640 × 480 JPEG + reveals",
             "text": "text quiz, 90 questions",
             "audio": "audio quiz, 90 questions × 2 answers"}
    for kind, name in names.items():
        figure, one, controls = median("start-" + kind), median("one-" + kind), median("controls-" + kind)
        if None in (figure, one, controls):
            continue
        floors = ["one-" + kind, "controls-" + kind]
        pictures = median("pictures-" + kind) or 0
        if pictures:
            floors.append("pictures-" + kind)
        floor = one + controls + pictures
        parts = "1-question start %.0f + controls %.0f" % (one, controls)
        if pictures:
            parts += " + pictures %.0f" % pictures
        ratio = paired_ratio("start-" + kind, floors)
        memory = "%d kB / floors %d kB" % (peak("start-" + kind),
                                           max(peak("one-" + kind), peak("controls-" + kind), peak("pictures-" + kind)))
        row("start-up, " + name, "%.0f ms" % figure, "%s = %.0f ms" % (parts, floor), "%.2f" % ratio,
            "≤ 1.10", ratio <= 1.1, memory)
    fill, floor = median("fill"), median("fill-floor")
    if fill is not None and floor is not None:
        ratio = paired_ratio("fill", ["fill-floor"])
        row("F1 fill, 180 unsolved fields, 259 characters", "%.0f ms" % fill,
            "180 judgements + window work: %.0f ms" % floor, "%.2f" % ratio, "≤ 1.25", ratio <= 1.25,
            "%d kB / floor %d kB" % (peak("fill"), peak("fill-floor")))


def web():
    runs = {}
    with open(folder + "/web.txt") as data:
        for line in data:
            label, *fields = line.split()
            runs.setdefault(label, []).append(dict(field.split("=") for field in fields))
    if "web-page" not in runs or "web-floor" not in runs:
        return
    def median(label, key):
        return statistics.median(float(run[key]) for run in runs[label])
    def peak(label, key):
        return max(int(run[key]) for run in runs[label])
    figure, floor = median("web-page", "ms"), median("web-floor", "ms")
    # Each round's page against its own floor: a slow moment of the
    # machine falls on both.
    floors = {run["round"]: float(run["ms"]) for run in runs["web-floor"]}
    ratio = statistics.median(float(run["ms"]) / floors[run["round"]] for run in runs["web-page"])
    row("web start-up, picture quiz, 90 × 640 × 480 JPEG + reveals, Chromium", "%.0f ms" % figure,
        "fetch + WebAssembly + createImageBitmap: %.0f ms" % floor, "%.2f" % ratio, "≤ 1.25", ratio <= 1.25,
        "renderer %d MB / floor %d MB; JS heap %d kB / floor %d kB; downloads %d kB / floor %d kB"
        % (peak("web-page", "rss") / 1024, peak("web-floor", "rss") / 1024,
           peak("web-page", "heap"), peak("web-floor", "heap"),
           median("web-page", "bytes") / 1024, median("web-floor", "bytes") / 1024))


for part in (codec, judge, windows, web):
    try:
        part()
    except FileNotFoundError:
        pass

header = ("Benchmark", "Figure (median)", "Floor or peer, same run", "Ratio", "Goal", "Reached", "Peak resident memory")
print("| " + " | ".join(header) + " |")
print("|" + "|".join("---" for _ in header) + "|")
for r in rows:
    print("| " + " | ".join(r) + " |")
