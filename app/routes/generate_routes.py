#!/usr/bin/env python3
"""Turns the route row files into typed C++ routes and the route lists.

usage: generate_routes.py ROWS_DIR OUT_DIR

Each rows/*.json holds one group of rows; rows/shared_order.txt gives the order
of the shared table's top-level entries. A parameter is written
"name:type<presence>" with type text, int, real, bool or enum(Name), and
presence "!" (required), "?" (optional) or "=value" (default); "@path" marks an
enumeration path parameter; a trailing "[key]" names the query key where the
field's own name cannot be it (a C++ keyword). Optional integers read leniently.
"""
import glob
import json
import os
import re
import sys


def fail(msg):
    sys.stderr.write("generate_routes: " + msg + "\n")
    sys.exit(1)


def kebab(name):
    return re.sub(r"[A-Z]", lambda m: "-" + m.group(0).lower(), name)


def lower_first(name):
    return name[0].lower() + name[1:]


def cpp_string(text):
    return 'QStringLiteral("' + text.replace("\\", "\\\\").replace('"', '\\"') + '")'


PARAM_RE = re.compile(r"^(\w+):(text|int|real|bool|enum\((\w+)\))(!|\?|=(.*?))?(@path)?(?:\[([\w-]+)\])?$")


class Param:
    def __init__(self, text, enums, row):
        m = PARAM_RE.match(text)
        if not m:
            fail(f"{row}: bad parameter {text!r}")
        self.name = m.group(1)
        self.type = "enum" if m.group(2).startswith("enum") else m.group(2)
        self.enum = m.group(3)
        if self.enum and self.enum not in enums:
            fail(f"{row}: unknown enumeration {self.enum}")
        self.role = "path" if m.group(6) else "query"
        pres = m.group(4) or "!"
        self.presence = "required" if pres == "!" else "optional" if pres == "?" else "withDefault"
        self.default = m.group(5)
        self.lenient = self.type == "int" and self.presence == "optional"
        self.key = m.group(7) or kebab(self.name)
        self.enums = enums

    def enum_values(self):
        return self.enums[self.enum]["values"]

    def field_type(self):
        base = {"text": "QString", "int": "std::int64_t", "real": "double", "bool": "bool"}.get(self.type, self.enum)
        return f"std::optional<{base}>" if self.presence == "optional" else base

    def field_init(self):
        if self.presence == "optional":
            return ""
        if self.presence == "withDefault":
            return " = " + self.default_cpp()
        return {"text": "", "int": " = 0", "real": " = 0", "bool": " = false"}.get(
            self.type, f" = {self.enum}::{self.enum_values()[0]}" if self.type == "enum" else "")

    def default_cpp(self):
        d = self.default
        if self.type == "text":
            return cpp_string(d)
        if self.type == "int":
            return f"std::int64_t{{{int(d)}}}"
        if self.type == "real":
            return repr(float(d))
        if self.type == "bool":
            if d not in ("true", "false"):
                fail(f"bad bool default {d}")
            return d
        if d not in self.enum_values():
            fail(f"bad default {d} for {self.enum}")
        return f"{self.enum}::{d}"

    def default_param_cpp(self):
        if self.presence != "withDefault":
            return "router::ParamValue{}"
        if self.type == "text":
            return f"router::ParamValue{{{cpp_string(self.default)}}}"
        if self.type == "enum":
            return f"router::ParamValue{{router::EnumValue{{{self.enum_values().index(self.default)}}}}}"
        return f"router::ParamValue{{{self.default_cpp()}}}"

    def spec_cpp(self):
        ptype = {"text": "text", "int": "integer", "real": "real", "bool": "boolean", "enum": "enumeration"}[self.type]
        names = f"{lower_first(self.enum)}Names()" if self.type == "enum" else "{}"
        return (f"{{{cpp_string(self.name)}, router::ParamRole::{self.role}, router::ParamType::{ptype}, "
                f"router::Presence::{self.presence}, {'true' if self.lenient else 'false'}, "
                f"{self.default_param_cpp()}, {names}, {cpp_string(self.key)}}}")

    def to_param_cpp(self, obj):
        f = f"{obj}{self.name}"
        if self.type == "enum":
            idx = f"router::enumIndex(k{self.enum}Values, {{v}})"
            if self.presence == "optional":
                return (f"({f} ? router::ParamValue{{router::EnumValue{{{idx.format(v='*' + f)}}}}} "
                        f": router::ParamValue{{}})")
            return f"router::ParamValue{{router::EnumValue{{{idx.format(v=f)}}}}}"
        return f"router::toParam({f})"

    def read_cpp(self, i):
        v = f"v[{i}]"
        if self.type == "enum":
            if self.presence == "optional":
                return (f"  if (const auto* e = std::get_if<router::EnumValue>(&{v})) "
                        f"r.{self.name} = k{self.enum}Values[e->index];\n")
            return f"  r.{self.name} = k{self.enum}Values[std::get<router::EnumValue>({v}).index];\n"
        getter = {"text": "text", "int": "int", "real": "real", "bool": "bool"}[self.type]
        if self.presence == "optional":
            getter = "opt" + getter[0].upper() + getter[1:]
        return f"  r.{self.name} = router::{getter}Of({v});\n"

    def sample_cpp(self, manual):
        """A value different from the default that survives the round trip."""
        if self.type == "text":
            if self.role == "path":
                return '"12"' if manual else 'QStringLiteral("a b/c?%")'
            return 'QStringLiteral("x y&z=+1/?")'
        if self.type == "int":
            return "std::int64_t{-42}"
        if self.type == "real":
            return "0.5" if self.default != "0.5" else "1.0"
        if self.type == "bool":
            return "false" if self.default == "true" else "true"
        vals = self.enum_values()
        pick = vals[-1] if self.default != vals[-1] else vals[0]
        return f"{self.enum}::{pick}"


PAGE_KEYS = ("mobileBrowser", "landscape", "portrait", "other")


class Row:
    def __init__(self, data, group, parent=None):
        self.data = data
        self.group = group
        self.name = data["name"]
        self.parent = parent
        own = data["path"]
        if parent is None:
            if not own.startswith("/"):
                fail(f"{self.name}: a top-level path begins with /")
            self.full_path = own
        else:
            if own.startswith("/"):
                fail(f"{self.name}: a child path is relative")
            self.full_path = parent.full_path.rstrip("/") + "/" + own
        self.own_path = own
        self.manual = data.get("manual", False)
        self.no_location = data.get("noLocation", False)
        self.signed_out = data.get("signedOut", False)
        self.ops = data.get("ops", [])
        extra = data.get("extra")
        self.extra_type = extra.rstrip("?") if extra else None
        self.extra_required = bool(extra) and not extra.endswith("?")
        self.redirect = data.get("redirect")
        declared = [Param(p, group.enums, self.name) for p in data.get("params", [])]
        path_names = [s[1:] for s in self.full_path.split("/") if s.startswith(":")]
        by_name = {p.name: p for p in declared}
        self.params = []
        for n in path_names:
            if n in by_name:
                p = by_name.pop(n)
                if p.role != "path":
                    fail(f"{self.name}: {n} is a path parameter")
            else:
                p = Param(f"{n}:text!@path", group.enums, self.name)
            self.params.append(p)
        for p in declared:
            if p.name in by_name:
                if p.role == "path":
                    fail(f"{self.name}: {p.name} is not in the path")
                self.params.append(p)
        self.children = [Row(c, group, self) for c in data.get("children", [])]
        for key in ("page", "screen"):
            v = data.get(key)
            if isinstance(v, dict) and "kind" not in v:
                for k in v:
                    if k not in PAGE_KEYS:
                        fail(f"{self.name}: unknown platform key {k}")

    def all_rows(self):
        yield self
        for c in self.children:
            yield from c.all_rows()

    # ---- code -------------------------------------------------------------

    def header(self):
        out = [f"// {self.full_path}\nstruct {self.name} {{\n"]
        for p in self.params:
            out.append(f"  {p.field_type()} {p.name}{p.field_init()};\n")
        if self.extra_type:
            t = self.extra_type if self.extra_required else f"std::optional<{self.extra_type}>"
            out.append(f"  {t} extra;  // travels beside the location\n")
        for d in self.data.get("decls", []):
            out.append(f"  {d}\n")
        out.append("\n  static const QString& path();\n")
        out.append("  static std::span<const router::ParamSpec> params();\n")
        out.append(f"  static router::Parsed<{self.name}> fromState(const router::RouteState& state);\n")
        out.append("  static router::RouteNode entry();\n")
        if not self.no_location:
            out.append("  QString location() const;\n")
            out.append("  std::any extraValue() const;\n")
            if "go" in self.ops:
                out.append("  void go(router::Router& router) const { router.go(location(), extraValue()); }\n")
            if "push" in self.ops:
                out.append("  template <class T = QVariant>\n  QCoro::Task<std::optional<T>> push(router::Router& router) const {\n"
                           "    return router.push<T>(location(), extraValue());\n  }\n")
            if "pushReplacement" in self.ops:
                out.append("  void pushReplacement(router::Router& router) const {\n"
                           "    router.pushReplacement(location(), extraValue());\n  }\n")
            if "replace" in self.ops:
                out.append("  void replace(router::Router& router) const { router.replace(location(), extraValue()); }\n")
        out.append("};\n\n")
        return "".join(out)

    def page_cpp(self, page):
        if page is None:
            page = "standard"
        if isinstance(page, str):
            page = {"kind": page}
        kind = page["kind"]

        def setting(key, default):
            v = page.get(key, default)
            if isinstance(v, str) and v.startswith("$"):
                field = v[1:]
                if field not in [p.name for p in self.params]:
                    fail(f"{self.name}: page refers to unknown field {field}")
                return f"(r ? r->{field} : {'true' if default else 'false'})"
            return "true" if v is True else "false" if v is False else str(v)

        dialog = (f"router::DialogSettings{{"
                  f"{setting('barrierDismissible', True)}, {page.get('borderRadius', 16)}, "
                  f"{setting('transparent', False)}, {setting('removePadding', False)}, "
                  f"{setting('hideWhenCovered', False)}}}")
        for k in page:
            if k not in ("kind", "barrierDismissible", "borderRadius", "transparent", "removePadding",
                         "hideWhenCovered", "frame", "lightTheme", "fullscreenDialog", "sheet", "swipeDismissible"):
                fail(f"{self.name}: unknown page setting {k}")
        return (f"router::PageSpec{{router::PageKind::{kind}, {dialog}, {self.frame_cpp(page.get('frame'))}, "
                f"{'true' if page.get('lightTheme') else 'false'}, "
                f"{'true' if page.get('fullscreenDialog') else 'false'}, "
                f"router::SheetForm::{page.get('sheet', 'none')}, "
                f"{'false' if page.get('swipeDismissible') is False else 'true'}, {{}}}}")

    def frame_cpp(self, frame):
        if not frame:
            return "router::DialogFrame{}"
        for k in frame:
            if k not in ("width", "widthDefault", "widthType", "maxHeight", "padding", "closeButton", "clip",
                         "background", "title"):
                fail(f"{self.name}: unknown frame setting {k}")
        width = frame.get("width", 0)
        if isinstance(width, str) and width.startswith("$"):
            field = width[1:]
            if field not in [p.name for p in self.params]:
                fail(f"{self.name}: frame refers to unknown field {field}")
            width = f"(r && r->{field} ? *r->{field} : {float(frame['widthDefault'])!r})"
        pad = frame.get("padding", 0)
        pad = pad if isinstance(pad, list) else [pad] * 4
        max_h = frame.get("maxHeight")
        max_cpp = f"std::optional<double>{{{max_h}}}" if max_h is not None else "std::nullopt"
        return (f"router::DialogFrame{{{width}, {cpp_string(frame.get('widthType', ''))}, {max_cpp}, "
                f"{pad[0]}, {pad[1]}, {pad[2]}, {pad[3]}, {'true' if frame.get('closeButton') else 'false'}, "
                f"{cpp_string(frame.get('clip', 'none'))}, {cpp_string(frame.get('background', ''))}, "
                f"{cpp_string(frame.get('title', ''))}}}")

    def by_platform(self, key, emit):
        v = self.data.get(key)
        if not isinstance(v, dict) or "kind" in v:
            return f"  return {emit(v)};\n"
        lines = ["  const auto& p = router::platform();\n"]
        if "mobileBrowser" in v:
            lines.append(f"  if (p.mobileBrowser) return {emit(v['mobileBrowser'])};\n")
        if "landscape" in v:
            lines.append(f"  if (p.isLandscape()) return {emit(v['landscape'])};\n")
        if "portrait" in v:
            lines.append(f"  if (!p.isLandscape()) return {emit(v['portrait'])};\n")
        lines.append(f"  return {emit(v.get('other', None))};\n")
        return "".join(lines)

    def source(self):
        n = self.name
        out = [f"const QString& {n}::path() {{\n  static const QString p = {cpp_string(self.full_path)};\n  return p;\n}}\n\n"]
        specs = ",\n      ".join(p.spec_cpp() for p in self.params)
        out.append(f"std::span<const router::ParamSpec> {n}::params() {{\n"
                   f"  static const std::vector<router::ParamSpec> specs = {{\n      {specs}}};\n"
                   f"  return specs;\n}}\n\n")
        out.append(f"router::Parsed<{n}> {n}::fromState([[maybe_unused]] const router::RouteState& state) {{\n")
        if self.params:
            out.append("  auto read = router::readParams(params(), state);\n"
                       f"  if (!read.isOk()) return router::Parsed<{n}>::fail(read.error());\n"
                       "  const auto& v = read.value();\n")
        out.append(f"  {n} r;\n")
        for i, p in enumerate(self.params):
            out.append(p.read_cpp(i))
        if self.extra_type:
            t = self.extra_type
            out.append("  if (state.extra.has_value()) {\n"
                       f"    const auto* x = std::any_cast<{t}>(&state.extra);\n"
                       f"    if (!x) return router::Parsed<{n}>::fail(QStringLiteral(\"{n} takes an extra value of type {t}.\"));\n"
                       "    r.extra = *x;\n  }")
            if self.extra_required:
                out.append(f" else {{\n    return router::Parsed<{n}>::fail(QStringLiteral(\"{n} needs an extra value of type {t}.\"));\n  }}")
            out.append("\n")
        out.append(f"  return router::Parsed<{n}>::ok(std::move(r));\n}}\n\n")
        if not self.no_location:
            values = ", ".join(p.to_param_cpp("") for p in self.params)
            encode = "false" if self.manual else "true"
            out.append(f"QString {n}::location() const {{\n"
                       f"  const router::ParamValue values[] = {{{values or 'router::ParamValue{}'}}};\n"
                       f"  return router::writeLocation(path(), params(), std::span(values, params().size()), {encode});\n}}\n\n")
            if not self.extra_type:
                out.append(f"std::any {n}::extraValue() const {{ return {{}}; }}\n\n")
            elif self.extra_required:
                out.append(f"std::any {n}::extraValue() const {{ return extra; }}\n\n")
            else:
                out.append(f"std::any {n}::extraValue() const {{ return extra ? std::any(*extra) : std::any(); }}\n\n")
        out.append(f"router::RouteNode {n}::entry() {{\n  router::RouteNode node;\n"
                   f"  node.name = {cpp_string(n)};\n  node.path = {cpp_string(self.own_path)};\n"
                   f"  node.reader = [](const router::RouteState& s) {{\n"
                   f"    auto r = fromState(s);\n"
                   f"    if (!r.isOk()) return router::Parsed<std::any>::fail(r.error());\n"
                   f"    return router::Parsed<std::any>::ok(std::any(std::move(r.value())));\n  }};\n")
        if self.redirect:
            out.append(f"  node.redirect = {self.redirect};\n")
        page_fn = self.data.get("pageFn")
        page_body = (f"  return {page_fn}(state, route);\n" if page_fn
                     else self.by_platform("page", self.page_cpp))
        out.append("  node.page = []([[maybe_unused]] const router::RouteState& state,\n"
                   "                 [[maybe_unused]] const std::any& route) -> router::PageSpec {\n"
                   f"    [[maybe_unused]] const auto* r = std::any_cast<{n}>(&route);\n"
                   + page_body + "  };\n")
        screen_body = self.by_platform("screen", lambda s: cpp_string(s) if s else "QString()")
        # Most rows keep the screen of the platform the table was built on (a running shell keeps its own); a row
        # marked "screenWhenShown" reads it each time it is shown, as its page kind is.
        if isinstance(self.data.get("screen"), dict) and self.data.get("screenWhenShown"):
            out.append("  node.platformScreen = [] {\n" + screen_body + "  };\n")
            out.append("  node.screen = node.platformScreen();\n")
        else:
            out.append("  node.screen = [] {\n" + screen_body + "  }();\n")
        for c in self.children:
            out.append(f"  node.children.push_back({c.name}::entry());\n")
        out.append("  return node;\n}\n\n")
        return "".join(out)

    def sample(self):
        if self.no_location:
            return ""
        n = self.name
        body = [f"  {{\n    {n} full;\n    {n} bare;\n"]
        for p in self.params:
            body.append(f"    full.{p.name} = {p.sample_cpp(self.manual)};\n")
            if p.role == "path" or p.presence == "required":
                body.append(f"    bare.{p.name} = {p.sample_cpp(self.manual)};\n")
        body.append(f"    out.push_back({{{cpp_string(n)}, {'true' if self.extra_required else 'false'}, "
                    f"full.location(), bare.location(), [](const std::any& a) -> std::optional<QString> {{\n"
                    f"      if (const auto* x = std::any_cast<{n}>(&a)) return x->location();\n"
                    f"      return std::nullopt;\n    }}}});\n  }}\n")
        return "".join(body)


class Group:
    def __init__(self, path):
        with open(path) as f:
            data = json.load(f)
        self.file = path
        self.name = os.path.splitext(os.path.basename(path))[0]
        self.includes = data.get("includes", [])
        self.enums = data.get("enums", {})
        self.shell = data.get("shell")
        self.rows = [Row(r, self) for r in data["rows"]]

    def enum_code(self):
        out = []
        for name, e in self.enums.items():
            cpp = e.get("cpp")
            if cpp:
                out.append(f"using {name} = {cpp};\n")
            else:
                out.append(f"enum class {name} {{ {', '.join(e['values'])} }};\n")
            vals = ", ".join(f"{name}::{v}" for v in e["values"])
            out.append(f"inline constexpr {name} k{name}Values[] = {{{vals}}};\n")
            exact = e.get("names") == "exact"
            names = ", ".join(cpp_string(v if exact else kebab(v)) for v in e["values"])
            out.append(f"// The texts locations carry, by position in k{name}Values.\n"
                       f"inline const QStringList& {lower_first(name)}Names() {{\n"
                       f"  static const QStringList names = {{{names}}};\n  return names;\n}}\n\n")
        return "".join(out)


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path) as f:
            if f.read() == text:
                return
    with open(path, "w") as f:
        f.write(text)


HEADER_TOP = """// Generated from app/routes/rows by generate_routes.py; edit the rows instead.
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <span>

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtCore/QVariant>

#include "router/src/codec.h"
#include "router/src/matcher.h"
#include "router/src/router.h"
"""


def main():
    rows_dir, out_dir = sys.argv[1], sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(rows_dir, "shared_order.txt")) as f:
        order = [l.strip() for l in f if l.strip() and not l.startswith("#")]
    if len(order) != len(set(order)):
        fail("shared_order.txt names an entry twice")
    with open(os.path.join(rows_dir, "screens.json")) as f:
        screen_file = json.load(f)
    screens = screen_file["screens"]
    # Frames a page kind loads around a screen, registered like screens.
    frames = screen_file.get("frames", {})
    groups = [Group(p) for p in sorted(glob.glob(os.path.join(rows_dir, "*.json")))
              if os.path.basename(p) != "screens.json"]
    rows = {}
    for g in groups:
        for top in g.rows:
            for r in top.all_rows():
                if r.name in rows:
                    fail(f"{r.name} is declared twice")
                rows[r.name] = r
    shells = [g.shell for g in groups if g.shell]
    if len(shells) != 1:
        fail("exactly one group declares the home shell")
    shell = shells[0]
    shell_names = set(shell["base"]) | set(shell["landscapeExtra"]) | set(shell["portraitTop"])
    for g in groups:
        for top in g.rows:
            if top.name not in shell_names and top.name not in order:
                fail(f"{top.name} is neither in the shell nor in shared_order.txt")
    for n in shell_names:
        if n not in rows:
            fail(f"shell names unknown route {n}")

    for g in groups:
        h = [HEADER_TOP]
        for inc in g.includes:
            h.append(f'#include "{inc}"\n')
        h.append("\nnamespace korvella::routes {\n\n")
        h.append(g.enum_code())
        for top in g.rows:
            for r in top.all_rows():
                h.append(r.header())
        h.append("}  // namespace korvella::routes\n")
        write_if_changed(os.path.join(out_dir, f"routes_{g.name}.h"), "".join(h))
        c = [f'// Generated from app/routes/rows by generate_routes.py.\n#include "routes_{g.name}.h"\n\n'
             "namespace korvella::routes {\n\n"]
        for top in g.rows:
            for r in top.all_rows():
                c.append(r.source())
        c.append("}  // namespace korvella::routes\n")
        write_if_changed(os.path.join(out_dir, f"routes_{g.name}.cpp"), "".join(c))

    includes = "".join(f'#include "routes_{g.name}.h"\n' for g in groups)
    table_h = HEADER_TOP + includes + """
namespace korvella::routes {

// The list handed to the router: landscape on the desktop, else portrait.
std::vector<router::RouteNode> appRoutes();
std::vector<router::RouteNode> portraitRoutes();
std::vector<router::RouteNode> landscapeRoutes();
// The shared top-level entries, in the table's order.
std::vector<router::RouteNode> sharedRoutes();
// The full paths a signed-out user may open.
const QStringList& openWhileSignedOutPaths();

// Every route of the table with sample values, for tests over the whole table.
struct RouteSample {
  QString name;
  bool needsExtra;
  QString fullLocation;  // every field set away from its default
  QString bareLocation;  // only required fields set
  std::function<std::optional<QString>(const std::any&)> relocate;
};
std::vector<RouteSample> routeSamples();
// Screen name -> the QML file of every built screen (the host's screen map); one map for the
// process, so iterators taken from two calls belong to the same map.
const QHash<QString, QUrl>& builtScreens();
// Every full path with its route name, for tests.
std::vector<std::pair<QString, QString>> routePaths();

}  // namespace korvella::routes
"""
    write_if_changed(os.path.join(out_dir, "app_routes.h"), table_h)

    def shell_node(name_list, label):
        body = [f"router::RouteNode {label}() {{\n  router::RouteNode node;\n  node.name = {cpp_string(shell['name'])};\n"
                f"  node.shell = true;\n  node.screen = {cpp_string(shell.get('screen', ''))};\n"]
        for n in name_list:
            body.append(f"  node.children.push_back({n}::entry());\n")
        body.append("  return node;\n}\n\n")
        return "".join(body)

    named = set()
    for r in rows.values():
        v = r.data.get("screen")
        named.update(v.values() if isinstance(v, dict) else [v] if v else [])
    named.add(shell.get("screen", ""))
    for name in screens:
        if name not in named:
            fail(f"screens.json lists {name}, which no row shows")

    present = [n for n in order if n in rows and rows[n].parent is None]
    cpp = ['// Generated from app/routes/rows by generate_routes.py.\n#include "app_routes.h"\n\n'
           "namespace korvella::routes {\n\nnamespace {\n\n"]
    cpp.append(shell_node(shell["base"], "portraitHomeShellRoute"))
    cpp.append(shell_node(shell["base"] + shell["landscapeExtra"], "landscapeHomeShellRoute"))
    cpp.append("}  // namespace\n\n")
    cpp.append("std::vector<router::RouteNode> sharedRoutes() {\n  std::vector<router::RouteNode> out;\n"
               f"  out.reserve({len(present)});\n")
    for n in present:
        cpp.append(f"  out.push_back({n}::entry());\n")
    cpp.append("  return out;\n}\n\n")
    cpp.append("std::vector<router::RouteNode> portraitRoutes() {\n  std::vector<router::RouteNode> out;\n"
               "  out.push_back(portraitHomeShellRoute());\n")
    for n in shell["portraitTop"]:
        cpp.append(f"  out.push_back({n}::entry());\n")
    cpp.append("  for (auto& n : sharedRoutes()) out.push_back(std::move(n));\n  return out;\n}\n\n")
    cpp.append("std::vector<router::RouteNode> landscapeRoutes() {\n  std::vector<router::RouteNode> out;\n"
               "  out.push_back(landscapeHomeShellRoute());\n"
               "  for (auto& n : sharedRoutes()) out.push_back(std::move(n));\n  return out;\n}\n\n")
    cpp.append("std::vector<router::RouteNode> appRoutes() {\n"
               "  return router::platform().isLandscape() ? landscapeRoutes() : portraitRoutes();\n}\n\n")
    open_paths = [r.full_path for r in rows.values() if r.signed_out]
    cpp.append("const QStringList& openWhileSignedOutPaths() {\n  static const QStringList paths = {"
               + ", ".join(cpp_string(p) for p in open_paths) + "};\n  return paths;\n}\n\n")
    cpp.append("std::vector<RouteSample> routeSamples() {\n  std::vector<RouteSample> out;\n")
    for r in rows.values():
        cpp.append(r.sample())
    cpp.append("  return out;\n}\n\n")
    cpp.append("const QHash<QString, QUrl>& builtScreens() {\n  static const QHash<QString, QUrl> screens{\n")
    for name, url in sorted({**screens, **frames}.items()):
        cpp.append(f"      {{{cpp_string(name)}, QUrl({cpp_string(url)})}},\n")
    cpp.append("  };\n  return screens;\n}\n\n")
    cpp.append("std::vector<std::pair<QString, QString>> routePaths() {\n  return {\n")
    for r in rows.values():
        cpp.append(f"      {{{cpp_string(r.name)}, {cpp_string(r.full_path)}}},\n")
    cpp.append("  };\n}\n\n}  // namespace korvella::routes\n")
    write_if_changed(os.path.join(out_dir, "app_routes.cpp"), "".join(cpp))



if __name__ == "__main__":
    main()
