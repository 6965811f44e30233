#!/usr/bin/env python3
"""Writes the studio's page with the field guide beside the source: the
two field tables of the teachers' guide to the source format (its sections
on the quiz's fields and a question's fields), made into HTML by lowdown as
the kit's pages are. The guide is the one place the fields are described;
the studio shows its words. Links become their text (the studio is not
beside the guides).
    field_guide.py STUDIO_HTML GUIDE_MD OUTPUT"""
import re
import subprocess
import sys

SECTIONS = ("## Les champs du quiz", "## Les champs d'une question")


def sections(markdown):
    parts = re.split(r"(?m)^(?=## )", markdown)
    chosen = [part for part in parts if part.splitlines()[0].strip() in SECTIONS]
    if len(chosen) != len(SECTIONS):
        sys.exit("field_guide.py: the guide lacks a field table's section")
    return "".join(chosen)


def main():
    page_path, guide_path, output = sys.argv[1:4]
    with open(guide_path, encoding="utf-8") as guide:
        markdown = sections(guide.read())
    markdown = re.sub(r"\[([^\]]+)\]\([^)]*\)", r"\1", markdown)
    markdown = re.sub(r"(?m)^## ", "### ", markdown)
    html = subprocess.run(["lowdown", "-thtml", "--out-no-smarty", "--parse-no-metadata"], input=markdown,
                          capture_output=True, text=True, check=True).stdout
    with open(page_path, encoding="utf-8") as page:
        text = page.read()
    if text.count("@FIELD_GUIDE@") != 1:
        sys.exit("field_guide.py: the page has no one place for the guide")
    with open(output, "w", encoding="utf-8") as out:
        out.write(text.replace("@FIELD_GUIDE@", html.strip()))


main()
