#!/usr/bin/env python3
"""Turns the teachers' guides (Markdown) into the kit's HTML pages.

    doc_pages.py DOCS_DIR OUT_DIR CSS FOLDER:KIT_FOLDER:LANG...

Each FOLDER of DOCS_DIR (docs/enseignants, docs/teachers) becomes KIT_FOLDER
of OUT_DIR, every NAME.md a NAME.html in the language LANG. A teacher opens
a page with a double click, or copies it alone to a platform: so each page
carries its style and its pictures (as data addresses), and links between
the guides are rewritten to the pages' places in the kit. A link that points
anywhere else in the repository can't be followed in the kit, and stops the
build, naming the page and the link.
"""
import base64
import html
import os
import re
import subprocess
import sys

PictureTypes = {'.png': 'image/png', '.jpg': 'image/jpeg', '.gif': 'image/gif'}
PAGE = """<!doctype html>
<html lang="{lang}">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{title}</title>
<style>
{css}</style>
</head>
<body>
<main>
{body}</main>
</body>
</html>
"""


def keep_french_spacing(body):
    """The space before : ; ! ? » and after « never breaks a line, outside
    code: a line of the page must not start with a colon."""
    parts = re.split(r'(<[^>]+>)', body)
    in_code = 0
    for i, part in enumerate(parts):
        if part.startswith('<'):
            if re.match(r'<(code|pre)\b', part):
                in_code += 1
            elif re.match(r'</(code|pre)>', part):
                in_code -= 1
        elif not in_code:
            parts[i] = re.sub(r' ([:;!?»])', '\u00a0\\1', part).replace('« ', '«\u00a0')
    return ''.join(parts)


def markdown_to_html(path):
    # Quotes stay as typed (the guides tell straight from curly ones) and a
    # first line holding a colon is text, not metadata.
    return subprocess.run(['lowdown', '-thtml', '--out-no-smarty', '--parse-no-metadata', path],
                          check=True, capture_output=True, text=True).stdout


class Pages:
    def __init__(self, docs_dir, out_dir, folders):
        self.docs_dir = os.path.realpath(docs_dir)
        self.out_dir = out_dir
        self.folders = folders  # {source folder: (kit folder, language)}
        self.problems = []

    def kit_path(self, source):
        """The kit's place of a guide given by its path in the repository."""
        folder, name = os.path.split(source)
        if folder not in self.folders or not name.endswith('.md'):
            return None
        return os.path.normpath(os.path.join(self.folders[folder][0], name[:-3] + '.html'))

    def rewrite(self, source, address):
        if re.match(r'^(https?:|mailto:|#)', address):
            return address
        target, _, anchor = html.unescape(address).partition('#')
        resolved = os.path.normpath(os.path.join(os.path.dirname(source), target))
        extension = os.path.splitext(resolved)[1].lower()
        if extension in PictureTypes:
            with open(os.path.join(self.docs_dir, resolved), 'rb') as picture:
                return f'data:{PictureTypes[extension]};base64,' + base64.b64encode(picture.read()).decode()
        page = self.kit_path(resolved)
        if page is None:
            self.problems.append(f'{source}: the link {address} leads to no guide of the kit')
            return address
        relative = os.path.relpath(page, os.path.dirname(self.kit_path(source)) or '.')
        return html.escape(relative.replace(os.sep, '/') + ('#' + anchor if anchor else ''))

    def write(self, source, css):
        language = self.folders[os.path.dirname(source)][1]
        body = markdown_to_html(os.path.join(self.docs_dir, source))
        body = re.sub(r'(href|src)="([^"]*)"', lambda m: f'{m.group(1)}="{self.rewrite(source, m.group(2))}"', body)
        if language == 'fr':
            body = keep_french_spacing(body)
        heading = re.search(r'<h1[^>]*>(.*?)</h1>', body, re.S)
        title = re.sub(r'<[^>]+>', '', heading.group(1)) if heading else source
        out = os.path.join(self.out_dir, self.kit_path(source))
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(out, 'w', encoding='utf-8') as page:
            page.write(PAGE.format(lang=language, title=title, css=css, body=body))


def main(arguments):
    if len(arguments) < 4:
        sys.exit(__doc__)
    docs_dir, out_dir, css_path = arguments[:3]
    folders = {}
    for guides in arguments[3:]:
        folder, kit_folder, language = guides.split(':')
        folders[folder] = (kit_folder, language)
    with open(css_path, encoding='utf-8') as style:
        css = style.read()
    pages = Pages(docs_dir, out_dir, folders)
    for folder in folders:
        for name in sorted(os.listdir(os.path.join(docs_dir, folder))):
            if name.endswith('.md'):
                pages.write(os.path.join(folder, name), css)
    if pages.problems:
        sys.exit('\n'.join(pages.problems))


if __name__ == '__main__':
    main(sys.argv[1:])
