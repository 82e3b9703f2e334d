#!/usr/bin/env python3
"""Every relative link of the project's documents resolves: the file it
names is there, and an anchor (#...) names a heading of that file, as a
Markdown viewer makes anchors from headings. Links to the web are not
followed; links in code are no links.

    doc_links.py SOURCE_FOLDER      (prints what does not resolve; exit 1 then)
"""
import os
import re
import subprocess
import sys
import urllib.parse

LINK = re.compile(r'!?\[(?:[^\]\\]|\\.)*\]\(([^)\s]+)(?:\s+"[^"]*")?\)')
HEADING = re.compile(r'^(#{1,6})\s+(.*?)\s*#*\s*$')


def prose_lines(text):
    """The lines outside code blocks, numbered."""
    fenced = False
    for number, line in enumerate(text.split('\n'), 1):
        if line.lstrip().startswith('```'):
            fenced = not fenced
            continue
        if fenced or line.startswith('    ') or line.startswith('\t'):
            continue
        yield number, line


def links(text):
    """Each link's line and target; a link's text may run over lines, and a
    link inside a code span is none."""
    numbered = list(prose_lines(text))
    # One line of prose, each line's start kept, code spans blanked.
    joined = ''
    starts = []
    for number, line in numbered:
        starts.append((len(joined), number))
        joined += line + ' '
    joined = re.sub(r'`[^`]*`', lambda code: ' ' * len(code.group(0)), joined)
    for match in LINK.finditer(joined):
        number = max((n for start, n in starts if start <= match.start()), default=1)
        yield number, match.group(1)


def anchors(text):
    """The anchors a Markdown viewer gives the file's headings."""
    seen = {}
    result = set()
    for _, line in prose_lines(text):
        match = HEADING.match(line)
        if not match:
            continue
        title = match.group(2).replace('`', '')
        # Links in a heading count by their text.
        title = re.sub(r'\[([^\]]*)\]\([^)]*\)', r'\1', title)
        slug = re.sub(r'[^\w\- ]', '', title.strip().lower()).replace(' ', '-')
        count = seen.get(slug, 0)
        seen[slug] = count + 1
        result.add(slug if count == 0 else f'{slug}-{count}')
    return result


def tracked_documents(top):
    listed = subprocess.run(['git', '-C', top, 'ls-files', '*.md'], capture_output=True,
                            text=True, check=False)
    if listed.returncode == 0 and listed.stdout.strip():
        return [os.path.join(top, name) for name in listed.stdout.split()]
    # Outside a checkout: every document under the folder.
    found = []
    for folder, folders, files in os.walk(top):
        folders[:] = [f for f in folders if not f.startswith(('.', 'build'))]
        found += [os.path.join(folder, f) for f in files if f.endswith('.md')]
    return found


def main():
    top = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else '.')
    problems = []
    cache = {}

    def text_of(path):
        if path not in cache:
            with open(path, encoding='utf-8') as file:
                cache[path] = file.read()
        return cache[path]

    documents = tracked_documents(top)
    for document in documents:
        for number, target in links(text_of(document)):
            if re.match(r'^[a-z][a-z0-9+.-]*:', target):
                continue  # the web, mail: not followed
            path, _, fragment = target.partition('#')
            path = urllib.parse.unquote(path)
            where = f'{os.path.relpath(document, top)}:{number}: {target}'
            linked = os.path.normpath(os.path.join(os.path.dirname(document), path)) \
                if path else document
            if not os.path.exists(linked):
                problems.append(f'{where}: no such file')
            elif fragment and not linked.endswith('.md'):
                problems.append(f'{where}: an anchor into a file that is no document')
            elif fragment and urllib.parse.unquote(fragment) not in anchors(text_of(linked)):
                problems.append(f'{where}: no heading has the anchor #{fragment}')
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print(f'links: every relative link of {len(documents)} documents resolves')
    return 0


if __name__ == '__main__':
    sys.exit(main())
