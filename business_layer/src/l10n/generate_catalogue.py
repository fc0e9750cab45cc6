#!/usr/bin/env python3
"""Merges the text entries (entries/*.tsv) into the generated catalogue sources.

Each entries file is tab-separated: a header line "key<TAB>en<TAB>zh<TAB>hi", then one
row per text. Blank lines and lines starting with "#" are skipped. In a cell, "\\n",
"\\t" and "\\\\" stand for a line break, a tab and a backslash.

A plain key ("call") is a fixed text. A key with arguments ("numMembers(count: int)")
is an ICU message pattern; argument types are "int" and "text".

Fails (exit 1) on a duplicate key, a missing language, a malformed key or a message
whose pattern does not use one of its arguments.
"""
import argparse
import os
import re
import sys

LANGUAGES = ["en", "zh", "hi"]
ARG_TYPES = {"int": ("qint64", "qint64"), "text": ("const QString&", "const QString&")}
KEY_RE = re.compile(r"^([a-z][A-Za-z0-9]*)(?:\((.*)\))?$")
ARG_RE = re.compile(r"^([a-z][A-Za-z0-9]*)\s*:\s*([a-z]+)$")
# Names a key cannot take: C++ and JavaScript reserved words and members the
# catalogue or its QML object already has.
RESERVED = set("""
alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t char32_t class
compl concept const consteval constexpr constinit const_cast continue co_await co_return co_yield decltype
default delete do double dynamic_cast else enum explicit export extern false float for friend goto if inline
int long mutable namespace new noexcept not not_eq nullptr operator or or_eq private protected public register
reinterpret_cast requires return short signed sizeof static static_assert static_cast struct switch template
this thread_local throw true try typedef typeid typename union unsigned using virtual void volatile wchar_t
while xor xor_eq arguments await eval function implements in instanceof interface let null package undefined
var with yield
language languageChanged localeName text formatMessage objectName objectNameChanged destroyed deleteLater
toString parent children
""".split())


class EntryError(Exception):
    pass


def unescape(cell, where):
    out = []
    i = 0
    while i < len(cell):
        c = cell[i]
        if c == "\\":
            if i + 1 >= len(cell) or cell[i + 1] not in "nt\\":
                raise EntryError(f"{where}: bad escape in {cell!r}")
            out.append({"n": "\n", "t": "\t", "\\": "\\"}[cell[i + 1]])
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def parse_key(raw, where):
    m = KEY_RE.match(raw)
    if not m:
        raise EntryError(f"{where}: malformed key {raw!r}")
    name, arglist = m.group(1), m.group(2)
    if name in RESERVED:
        raise EntryError(f"{where}: key {name!r} is a reserved name; choose another")
    args = None
    if arglist is not None:
        args = []
        for part in [p.strip() for p in arglist.split(",")]:
            am = ARG_RE.match(part)
            if not am or am.group(2) not in ARG_TYPES:
                raise EntryError(f"{where}: malformed argument {part!r} (use name: int|text)")
            args.append((am.group(1), am.group(2)))
        if len({a for a, _ in args}) != len(args):
            raise EntryError(f"{where}: repeated argument in {raw!r}")
    return name, args


def read_entries(paths):
    entries = []
    seen = {}
    for path in sorted(paths):
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        header_seen = False
        for number, line in enumerate(lines, 1):
            where = f"{path}:{number}"
            line = line.rstrip("\r")
            if not line.strip() or line.startswith("#"):
                continue
            cells = line.split("\t")
            if not header_seen:
                if cells != ["key"] + LANGUAGES:
                    raise EntryError(f"{where}: the first line must be 'key\\t" + "\\t".join(LANGUAGES) + "'")
                header_seen = True
                continue
            key = cells[0].strip()
            name, args = parse_key(key, where)
            texts = cells[1:]
            if len(texts) > len(LANGUAGES):
                raise EntryError(f"{where}: key {name!r} has more than {len(LANGUAGES)} texts")
            for i, lang in enumerate(LANGUAGES):
                if i >= len(texts) or texts[i] == "":
                    raise EntryError(f"{where}: key {name!r} misses its {lang} text")
            texts = [unescape(t, where) for t in texts]
            if name in seen:
                raise EntryError(f"{where}: duplicate key {name!r} (first at {seen[name]})")
            seen[name] = where
            if args is not None:
                for lang, text in zip(LANGUAGES, texts):
                    if text.count("{") != text.count("}"):
                        raise EntryError(f"{where}: unbalanced braces in the {lang} text of {name!r}")
                    for arg, _ in args:
                        if not re.search(r"\{\s*" + arg + r"\s*[,}]", text):
                            raise EntryError(f"{where}: the {lang} text of {name!r} does not use {{{arg}}}")
            entries.append({"name": name, "args": args, "texts": texts, "where": where})
    return entries


def cxx_literal(text):
    out = []
    for c in text:
        if c == "\\":
            out.append("\\\\")
        elif c == '"':
            out.append('\\"')
        elif c == "\n":
            out.append("\\n")
        elif c == "\t":
            out.append("\\t")
        else:
            out.append(c)
    return 'u"' + "".join(out) + '"'


def params(args, qml=False):
    return ", ".join(f"{ARG_TYPES[t][0]} {a}" for a, t in args)


def generate(entries):
    plain = [e for e in entries if e["args"] is None]
    messages = [e for e in entries if e["args"] is not None]
    files = {}

    inc = ["// Generated from entries/*.tsv; do not edit.", "// clang-format off"]
    for i, e in enumerate(plain):
        inc.append(f"QString {e['name']}() const {{ return text({i}); }}")
    for e in messages:
        inc.append(f"QString {e['name']}({params(e['args'])}) const;")
    files["l10n_accessors.inc"] = "\n".join(inc) + "\n"

    cpp = ["// Generated from entries/*.tsv; do not edit.", "// clang-format off",
           '#include "business_layer/src/l10n/app_localizations.h"', "",
           "namespace korvella::l10n {", "",
           f"extern const int kMessageCount = {len(messages)};", "", "namespace {", ""]
    for table, rows in (("kPlainTexts", plain), ("kMessagePatterns", messages)):
        cpp.append(f"const QStringView {table}[{len(LANGUAGES)}][{max(len(rows), 1)}] = {{")
        for li, _ in enumerate(LANGUAGES):
            cells = [cxx_literal(e["texts"][li]) for e in rows] or ['u""']
            cpp.append("  {" + ", ".join(cells) + "},")
        cpp.append("};")
        cpp.append("")
    cpp.append("const char* const kMessageKeys[] = {" + ", ".join(f'"{e["name"]}"' for e in messages) + (", " if messages else "") + "nullptr};")
    cpp += ["", "}  // namespace", "",
            "const char* messageKeyAt(int index) { return kMessageKeys[index]; }",
            "QStringView plainTextAt(int language, int index) { return kPlainTexts[language][index]; }",
            "QStringView messagePatternAt(int language, int index) { return kMessagePatterns[language][index]; }",
            ""]
    for mi, e in enumerate(messages):
        names = ", ".join(f'u"{a}"' for a, _ in e["args"])
        values = ", ".join(f"MessageArg({a})" for a, _ in e["args"])
        cpp.append(f"QString AppLocalizations::{e['name']}({params(e['args'])}) const {{")
        cpp.append(f"  return formatMessage({mi}, {{{names}}}, {{{values}}});")
        cpp.append("}")
    cpp += ["", "}  // namespace korvella::l10n", ""]
    files["l10n_tables.cpp"] = "\n".join(cpp)

    h = ["// Generated from entries/*.tsv; do not edit.", "// clang-format off",
         "// The base of the QML singleton Tr: every plain text as a property that",
         "// follows the current language, every message as fmt_<key>(language, ...).",
         "#pragma once", "", "#include <QtCore/QObject>", "#include <QtQml/qqmlregistration.h>", "",
         '#include "business_layer/src/l10n/app_localizations.h"', "",
         "namespace korvella::l10n {", "",
         "class TrBase : public QObject {", "  Q_OBJECT", "  QML_NAMED_ELEMENT(TrBase)",
         "  Q_PROPERTY(QString language READ languageName NOTIFY languageChanged)"]
    for e in plain:
        h.append(f"  Q_PROPERTY(QString {e['name']} READ t_{e['name']} NOTIFY languageChanged)")
    h += [" public:", "  explicit TrBase(QObject* parent = nullptr);", "  ~TrBase() override;",
          "  QString languageName() const;"]
    for e in plain:
        h.append(f"  QString t_{e['name']}() const {{ return ::korvella::l10n::tr().{e['name']}(); }}")
    for e in messages:
        call_args = ", ".join(a for a, _ in e["args"])
        h.append(f"  Q_INVOKABLE QString fmt_{e['name']}(const QString& language, {params(e['args'])}) const {{")
        h.append(f"    return catalogue(languageFromName(language)).{e['name']}({call_args});")
        h.append("  }")
    h += [" signals:", "  void languageChanged();", "", " private:", "  quint64 listener_ = 0;", "};", "",
          "}  // namespace korvella::l10n", ""]
    files["tr_base.h"] = "\n".join(h)

    qml = ["// Generated from entries/*.tsv; do not edit.",
           "// Messages read `language`, so a binding that calls one follows a language switch.",
           "pragma Singleton", "import QtQml", "import Korvella.L10n", "", "TrBase {"]
    for e in messages:
        a = ", ".join(n for n, _ in e["args"])
        qml.append(f"    function {e['name']}({a}) {{ return fmt_{e['name']}(language, {a}) }}")
    qml += ["}", ""]
    files["Tr.qml"] = "\n".join(qml)
    return files


def write_if_changed(path, content):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == content:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="folder for the generated files")
    parser.add_argument("entries", nargs="+", help="entries files (*.tsv)")
    ns = parser.parse_args()
    try:
        files = generate(read_entries(ns.entries))
    except (EntryError, OSError) as e:
        print(f"l10n: {e}", file=sys.stderr)
        return 1
    os.makedirs(ns.out, exist_ok=True)
    for name, content in files.items():
        write_if_changed(os.path.join(ns.out, name), content)
    return 0


if __name__ == "__main__":
    sys.exit(main())
