#!/usr/bin/env python3
"""Writes the quiz sources of the start-up and F1 benchmarks into FOLDER:
picture90 (640 x 480 JPEG questions, reveal pictures), text90, audio90 (two
answers), their one-question versions picture1, text1, audio1, and fill90 (a
text quiz of 90 questions with two answers of 259 characters each, for F1).
The media they name (media/picture-N.jpg, media/reveal-N.jpg,
media/clip-N.mp3) are made by make-bench-quizzes.sh.
Usage: make_bench_quizzes.py FOLDER PICTURES REVEALS CLIPS"""
import sys

WORDS = ["château", "forêt", "hôpital", "papillon", "fenêtre", "oiseau", "rivière",
         "montagne", "école", "cahier", "crayon", "étoile", "soleil", "nuage", "jardin",
         "maison", "voiture", "bateau", "avion", "cerise", "pomme", "poire", "fraise",
         "citron", "orange", "tomate", "carotte", "salade", "fromage", "baguette"]
SENTENCES = ["Quel est le nom de cet objet que l'on voit souvent à la campagne ?",
             "Écrivez le mot que vous entendez, sans oublier les accents.",
             "Comment appelle-t-on ce qui est représenté sur l'image ci-dessus ?",
             "Trouvez le mot qui complète la phrase : « Le ... est au fond du jardin. »"]


def quote(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def answer(i, j=0):
    return WORDS[(i * 7 + j * 3) % len(WORDS)] + " " + str(i)


def long_answer(i, j):
    """259 characters in Windows-1252, different for every field and from
    the text the benchmark types, with no space at either end."""
    words = " ".join(WORDS[(i + j + k) % len(WORDS)] for k in range(60))
    data = ("Réponse longue %d-%d : %s" % (i, j, words)).encode("cp1252")[:259]
    return data[:258].decode("cp1252") + "s"


def header(kind, title, answers, reveal):
    lines = ['kind = "%s"' % kind, "title = " + quote(title),
             'author = "Banc d\'essai"',
             "explanation = " + quote("Répondez à chaque question."),
             "answers-per-question = %d" % answers]
    if answers == 2:
        lines += ['first-answer-label = "Mot"', 'second-answer-label = "Genre"']
    lines.append('reveal = "%s"' % reveal)
    return lines


def quiz(kind, count, answers, reveal, pictures, reveals, clips, long_answers=False):
    lines = header(kind, "Banc d'essai : %s, %d questions" % (kind, count), answers, reveal)
    lines.append("codes = [" + ", ".join(quote("code %d" % k) for k in range(1, count + 1)) + "]")
    for i in range(1, count + 1):
        lines.append("")
        lines.append("[[question]]")
        if long_answers:
            lines.append("answer = " + quote(long_answer(i, 1)))
            lines.append("second-answer = " + quote(long_answer(i, 2)))
        else:
            lines.append("answer = " + quote(answer(i)))
            if answers == 2:
                lines.append("second-answer = " + quote(answer(i, 1)))
        if kind == "text":
            lines.append("text = " + quote(SENTENCES[i % len(SENTENCES)] + " (%d)" % i))
        if kind == "picture":
            lines.append('media = "media/picture-%d.jpg"' % (i % pictures))
        if kind == "audio":
            lines.append('media = "media/clip-%d.mp3"' % (i % clips))
        if reveal == "picture":
            lines.append('reveal-picture = "media/reveal-%d.jpg"' % (i % reveals))
    return "\n".join(lines) + "\n"


def main():
    folder, pictures, reveals, clips = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    sources = {
        "picture90": quiz("picture", 90, 1, "picture", pictures, reveals, clips),
        "text90": quiz("text", 90, 1, "none", pictures, reveals, clips),
        "audio90": quiz("audio", 90, 2, "none", pictures, reveals, clips),
        "picture1": quiz("picture", 1, 1, "picture", pictures, reveals, clips),
        "text1": quiz("text", 1, 1, "none", pictures, reveals, clips),
        "audio1": quiz("audio", 1, 2, "none", pictures, reveals, clips),
        "fill90": quiz("text", 90, 2, "none", pictures, reveals, clips, long_answers=True),
    }
    for name, text in sources.items():
        with open("%s/%s.toml" % (folder, name), "w", encoding="utf-8") as out:
            out.write(text)


main()
