#!/usr/bin/env python3
"""Size of the shared object, in total and per family:
  bench/a64_size.py [BUILD_DIR]        (default build/aarch64; any preset's build works)
prints the file and stripped sizes of libtavo.so, its main sections, and the bytes of its
functions and tables (nm's symbol sizes) grouped by namespace (tavo::csc::neon,
tavo::csc::ref, ...) and by source file (from the library's object files). Uses the
binutils of the build's target (aarch64-linux-gnu-* for an AArch64 build, else the host's).
"""
import glob, os, re, signal, subprocess, sys, tempfile

signal.signal(signal.SIGPIPE, signal.SIG_DFL)

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/aarch64")
lib = os.path.realpath(os.path.join(build, "libtavo.so"))
cross = "aarch64-linux-gnu-" if "aarch64" in subprocess.run(
    ["file", "-L", lib], capture_output=True, text=True).stdout.lower() else ""
# The NDK's llvm tools read any target; GNU ones only their own.
def tool(name):
    for t in (cross + name, "llvm-" + name + "-14", name):
        if subprocess.run(["which", t], capture_output=True).returncode == 0: return t
    sys.exit("no " + name)
def run(*cmd): return subprocess.run(cmd, capture_output=True, text=True, check=True).stdout

def kib(n): return "%.1f" % (n / 1024)

with tempfile.TemporaryDirectory() as d:
    stripped = os.path.join(d, "s.so")
    run(tool("strip"), "-o", stripped, lib)
    size_stripped = os.path.getsize(stripped)
sections = {}
for line in run(tool("readelf"), "-SW", lib).splitlines():
    m = re.match(r"\s*\[\s*\d+\]\s+(\S+)\s+\S+\s+[0-9a-f]+\s+[0-9a-f]+\s+([0-9a-f]+)", line)
    if m: sections[m.group(1)] = int(m.group(2), 16)
print("%s: %d bytes, %d stripped (%s KiB)" % (os.path.relpath(lib), os.path.getsize(lib),
                                              size_stripped, kib(size_stripped)))
print("  " + ", ".join("%s %s KiB" % (s, kib(sections[s])) for s in
                       (".text", ".rodata", ".eh_frame", ".eh_frame_hdr", ".data.rel.ro",
                        ".dynsym", ".dynstr") if s in sections))

# Symbols of the .so: (mangled, size, kind text/data), sized ones only, each address once
# (GCC's .localalias names and folded functions share theirs).
syms, seen = [], set()
for line in run(tool("nm"), "-S", "--size-sort", lib).splitlines():
    f = line.split()
    if len(f) == 4 and f[0] not in seen:
        seen.add(f[0])
        syms.append((f[3], int(f[1], 16), "text" if f[2] in "tTwW" else "data"))
names = [s[0] for s in syms]
demangled = subprocess.run([tool("c++filt")], input="\n".join(names), capture_output=True,
                           text=True, check=True).stdout.splitlines()

def namespace(dm):
    """tavo::csc::neon for 'void tavo::csc::neon::(anonymous namespace)::row<..>(..)'."""
    if "::" not in dm:
        return "C exports (tavo_*)" if dm.startswith("tavo_") else "other"
    # The qualified name: the last top-level word before the top-level '(' of the
    # parameters, template arguments left out.
    depth, word, words = 0, "", []
    for c in dm:
        if c in "<(":
            if depth == 0 and c == "(" and word.strip() and not word.endswith("::"):
                break
            depth += 1
        elif c in ">)":
            depth -= 1
        elif depth == 0:
            if c == " " and not word.endswith("::"): words.append(word); word = ""
            else: word += c
    parts = [p for p in (word or dm).split("::") if p and p != "(anonymous namespace)"]
    parts = [p for p in parts[:-1] if re.match(r"^[a-z_0-9]+$", p)][:3]
    ns = "::".join(parts) or "(global)"
    # The shared templates of tavo::common, by the family that instantiates them.
    if ns.startswith("tavo::common"):
        user = [m for m in re.findall(r"tavo::[a-z_0-9]+::[a-z_0-9]+", dm)
                if not m.startswith("tavo::common")]
        if user: ns += " for " + user[0]
    return ns

objs = {}
objdir = os.path.join(build, "CMakeFiles", "tavo_objects.dir")
for o in sorted(glob.glob(os.path.join(objdir, "**", "*.o"), recursive=True)):
    src = os.path.relpath(o, objdir)[:-2]
    for line in run(tool("nm"), "--defined-only", o).splitlines():
        f = line.split()
        if len(f) == 3: objs.setdefault(f[2], src)

by_ns, by_file = {}, {}
for (name, size, kind), dm in zip(syms, demangled):
    for table, key in ((by_ns, namespace(dm)), (by_file, objs.get(name, "(not in the objects)"))):
        t = table.setdefault(key, [0, 0])
        t[0 if kind == "text" else 1] += size
total = [sum(v[0] for v in by_ns.values()), sum(v[1] for v in by_ns.values())]

def show(title, table, top=None):
    print("\n| %s | code KiB | tables KiB |\n|---|---:|---:|" % title)
    rows = sorted(table.items(), key=lambda kv: -(kv[1][0] + kv[1][1]))
    for k, (t, r) in rows[:top]:
        print("| %s | %s | %s |" % (k, kib(t), kib(r)))
    rest = rows[top:] if top else []
    if rest:
        print("| (%d more) | %s | %s |" % (len(rest), kib(sum(v[0] for _, v in rest)),
                                          kib(sum(v[1] for _, v in rest))))
    print("| all sized symbols | %s | %s |" % (kib(total[0]), kib(total[1])))

groups = {}
for k, v in by_ns.items():
    g = k if k.startswith("tavo::") or k.startswith("C exports") else "other"
    t = groups.setdefault(g, [0, 0]); t[0] += v[0]; t[1] += v[1]
show("namespace", groups)
show("source file", by_file, top=int(os.environ.get("TOP", "40")))
