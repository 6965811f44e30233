// Throughput of lzwPack and lzwUnpack against ncompress's compress -b12 and
// uncompress on the same bytes, in the same run: a 65 KB French quiz payload
// made at build time, 40 KB of random bytes (fixed seed) and 65535 bytes of
// long repeats (short arithmetic runs, each repeated, see longRepeats). Usage:
//   bench_codec PAYLOAD_FILE WORK_FOLDER [Google Benchmark options]
// The peer runs as its own process; its start-up is taken out by timing one
// run on 1 copy of the file and one on 1 + PeerCopies copies (compress packs
// every file named on its command line separately, from a fresh dictionary),
// and counting only the difference. Rates are of unpacked bytes in both
// directions. Peak resident memory: the "peak_kB" counter, this whole
// process's for the codec, the peer's largest for the peer.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "quiz/lzw_codec.h"
#include "quiz/packed_bytes.h"

extern char **environ;

namespace {

enum {
    RandomSize = 40000,
    RepeatsSize = 65535, // the longest input the codec takes
    RepeatsBlock = 2048, // bytes of one repeated run
    PeerCopies = 20
};

typedef std::vector<unsigned char> Bytes;

struct Sample {
    const char *name;
    Bytes bytes;       // unpacked
    Bytes packed;      // lzwPack's stream of them
    std::string file;  // the bytes as a file, for the peer
    std::string zFile; // compress -b12's stream of them, for uncompress
};

Sample samples[3];
std::string workFolder;

Bytes readFile(const std::string &path)
{
    Bytes bytes;
    FILE *in = fopen(path.c_str(), "rb");
    if (!in)
        return bytes;
    unsigned char block[4096];
    size_t count;
    while ((count = fread(block, 1, sizeof block, in)) > 0)
        bytes.insert(bytes.end(), block, block + count);
    fclose(in);
    return bytes;
}

void writeFile(const std::string &path, const Bytes &bytes)
{
    FILE *out = fopen(path.c_str(), "wb");
    if (!out || fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || fclose(out) != 0) {
        fprintf(stderr, "bench_codec: cannot write %s\n", path.c_str());
        exit(1);
    }
}

long peakKilobytes()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Runs program with arguments, stdout to outputPath (or /dev/null), stdin
// and stderr from and to /dev/null; gives the wall time in seconds.
double runPeer(const std::vector<std::string> &arguments, const char *outputPath)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath ? outputPath : "/dev/null",
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    auto start = std::chrono::steady_clock::now();
    pid_t child;
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        fprintf(stderr, "bench_codec: cannot start %s\n", arguments[0].c_str());
        exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    // compress exits 2 when a file does not get smaller, as random bytes don't.
    if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 2)) {
        fprintf(stderr, "bench_codec: %s failed\n", arguments[0].c_str());
        exit(1);
    }
    return std::chrono::duration<double>(end - start).count();
}

std::vector<std::string> peerCommand(const char *program, const std::string &file, int copies)
{
    std::vector<std::string> command = {program, "-c"};
    if (std::string(program) == "compress")
        command.insert(command.begin() + 1, "-b12");
    for (int i = 0; i < copies; ++i)
        command.push_back(file);
    return command;
}

// The peer's peak resident kilobytes on one copy, as /usr/bin/time reports
// them: a child started straight from here would be charged this process's
// peak, since it begins as a copy of it.
long peerPeakKilobytes(const char *program, const std::string &file, const std::string &folder)
{
    std::string report = folder + "/peer-memory.txt";
    std::vector<std::string> command = {"/usr/bin/time", "-f", "%M", "-o", report};
    for (const std::string &argument : peerCommand(program, file, 1))
        command.push_back(argument);
    runPeer(command, nullptr);
    FILE *in = fopen(report.c_str(), "r");
    long kilobytes = 0;
    if (in) {
        if (fscanf(in, "%ld", &kilobytes) != 1)
            kilobytes = 0;
        fclose(in);
    }
    return kilobytes;
}

void countBytes(benchmark::State &state, const Sample &sample, long peakKb)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * sample.bytes.size());
    state.counters["peak_kB"] = static_cast<double>(peakKb);
}

void packBench(benchmark::State &state, const Sample *sample)
{
    for (auto _ : state) {
        PackedBytes packed;
        int result = packBytes(sample->bytes.data(), static_cast<int>(sample->bytes.size()), &packed);
        benchmark::DoNotOptimize(packed.bytes);
        freePackedBytes(&packed);
        if (result != CodecOk)
            state.SkipWithError("lzwPack failed");
    }
    countBytes(state, *sample, peakKilobytes());
}

void unpackBench(benchmark::State &state, const Sample *sample)
{
    for (auto _ : state) {
        PackedBytes unpacked;
        int result = unpackBytes(sample->packed.data(), static_cast<int>(sample->packed.size()), &unpacked);
        benchmark::DoNotOptimize(unpacked.bytes);
        freePackedBytes(&unpacked);
        if (result != CodecOk)
            state.SkipWithError("lzwUnpack failed");
    }
    countBytes(state, *sample, peakKilobytes());
}

// One iteration: the peer on 1 copy, then on 1 + PeerCopies copies; the time
// of PeerCopies copies alone, divided by them.
void peerBench(benchmark::State &state, const Sample *sample, const char *program, const std::string *file)
{
    for (auto _ : state) {
        double one = runPeer(peerCommand(program, *file, 1), nullptr);
        double many = runPeer(peerCommand(program, *file, 1 + PeerCopies), nullptr);
        state.SetIterationTime((many - one) / PeerCopies);
    }
    countBytes(state, *sample, peerPeakKilobytes(program, *file, workFolder));
}

void prepare(Sample *sample, const char *name, const Bytes &bytes, const std::string &folder)
{
    sample->name = name;
    sample->bytes = bytes;
    PackedBytes packed;
    if (packBytes(bytes.data(), static_cast<int>(bytes.size()), &packed) != CodecOk) {
        fprintf(stderr, "bench_codec: the %s bytes do not pack\n", name);
        exit(1);
    }
    sample->packed.assign(packed.bytes, packed.bytes + packed.length);
    freePackedBytes(&packed);
    sample->file = folder + "/" + name + ".bin";
    sample->zFile = folder + "/" + name + ".bin.Z";
    writeFile(sample->file, bytes);
    runPeer({"compress", "-b12", "-c", sample->file}, sample->zFile.c_str());
}

// Long repeats: blocks of 2048 bytes, each the same short arithmetic run over
// and over: 3 to 32 values, each block with its own first value and odd step.
// Strings grow to about 37 bytes (8 on average) and the dictionary still
// fills and resets twice, as new blocks bring new strings.
Bytes longRepeats()
{
    Bytes bytes;
    for (unsigned block = 0; bytes.size() < RepeatsSize; ++block) {
        unsigned period = 3 + block * 7919 % 30;
        unsigned step = 1 + 2 * (block * 31 % 64);
        unsigned first = block * 97;
        for (unsigned i = 0; i < RepeatsBlock; ++i)
            bytes.push_back(static_cast<unsigned char>(first + step * (i % period)));
    }
    bytes.resize(RepeatsSize);
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: bench_codec PAYLOAD_FILE WORK_FOLDER [benchmark options]\n");
        return 2;
    }
    Bytes french = readFile(argv[1]);
    if (french.empty()) {
        fprintf(stderr, "bench_codec: cannot read %s\n", argv[1]);
        return 1;
    }
    std::mt19937 random(40000);
    Bytes noise(RandomSize);
    for (unsigned char &byte : noise)
        byte = static_cast<unsigned char>(random());
    workFolder = argv[2];
    prepare(&samples[0], "french", french, argv[2]);
    prepare(&samples[1], "random", noise, argv[2]);
    prepare(&samples[2], "repeats", longRepeats(), argv[2]);
    for (Sample &sample : samples) {
        std::string tag = sample.name;
        benchmark::RegisterBenchmark(("pack/" + tag).c_str(), packBench, &sample);
        benchmark::RegisterBenchmark(("compress/" + tag).c_str(), peerBench, &sample, "compress",
                                     &sample.file)
            ->UseManualTime()
            ->Iterations(10);
        benchmark::RegisterBenchmark(("unpack/" + tag).c_str(), unpackBench, &sample);
        benchmark::RegisterBenchmark(("uncompress/" + tag).c_str(), peerBench, &sample, "uncompress",
                                     &sample.zFile)
            ->UseManualTime()
            ->Iterations(10);
    }
    argv[2] = argv[0];
    int benchmarkArgc = argc - 2;
    benchmark::Initialize(&benchmarkArgc, argv + 2);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
