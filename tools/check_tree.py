#!/usr/bin/env python3
"""Tree checks that CI runs on the committed files.

- no absolute paths of a build machine;
- no mention of requirements documents in code, comments, tests or file names;
- plugin sources include only engine headers and their own: nothing from the host's test controls or host-only headers;
- the physics and gait kernels include only Core and each other.
(That every public header compiles on its own is checked by the build: target PublicHeaderCheck.)
"""
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
failures = []


def tracked_files():
    out = subprocess.run(["git", "ls-files"], cwd=ROOT, capture_output=True, text=True, check=True).stdout
    return [ROOT / line for line in out.splitlines() if line]


TEXT_SUFFIXES = {".h", ".cpp", ".cs", ".py", ".sh", ".txt", ".cmake", ".md", ".json", ".uplugin", ""}
MACHINE_PATH = re.compile(r"(^|[^A-Za-z0-9_.])/(work|farm|home/[a-z]+)/")
# Built from pieces so that this file does not match itself.
REQUIREMENTS = re.compile("|".join([r"\bPart [0-9]+\.[0-9]{3}\b", "shared/" + "spec", r"\bthe " + r"spec(ification)?\b"]), re.IGNORECASE)
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]', re.MULTILINE)

files = tracked_files()
for f in files:
    rel = f.relative_to(ROOT).as_posix()
    if REQUIREMENTS.search(rel):
        failures.append(f"{rel}: file name mentions the requirements")
    if f.suffix not in TEXT_SUFFIXES or not f.is_file() or rel.startswith("samples/") and f.suffix not in {".py", ".md"}:
        continue
    text = f.read_text(errors="replace")
    for n, line in enumerate(text.splitlines(), 1):
        if MACHINE_PATH.search(line):
            failures.append(f"{rel}:{n}: absolute machine path")
        if REQUIREMENTS.search(line):
            failures.append(f"{rel}:{n}: mentions the requirements documents")

# Headers the plugin may include: the host engine's public headers (at engine include paths) and its own.
host_public = {}
for pub in (ROOT / "host").glob("**/Public"):
    for h in pub.rglob("*.h"):
        host_public[h.relative_to(pub).as_posix()] = pub
plugin_headers = set()
for module in (ROOT / "Source").iterdir():
    if module.is_dir():
        for h in module.rglob("*.h"):
            for base in (module / "Public", module / "Private"):
                if base in h.parents:
                    plugin_headers.add(h.relative_to(base).as_posix())
            plugin_headers.add(h.name)

# External modules of the plugin (Source/ThirdParty/<Module>/<Module>.Build.cs) name the system
# include folders of a library; their headers may be included.
external_include_dirs = []
for buildcs in (ROOT / "Source/ThirdParty").glob("*/*.Build.cs"):
    external_include_dirs += [pathlib.Path(d) for d in re.findall(r'"(/usr/include[^"]*)"', buildcs.read_text())]

STD_HEADERS = re.compile(r"^[a-z_0-9]+$")
for src in (ROOT / "Source").rglob("*"):
    if src.suffix not in {".h", ".cpp"}:
        continue
    rel = src.relative_to(ROOT).as_posix()
    for inc in INCLUDE.findall(src.read_text(errors="replace")):
        if inc.startswith("Testing/") or inc.startswith("HostOnly/") or "/HostOnly/" in inc:
            failures.append(f"{rel}: includes host-only header {inc}")
        elif inc.endswith(".generated.h") or STD_HEADERS.match(inc):
            continue
        elif inc not in host_public and inc not in plugin_headers and not any((d / inc).is_file() for d in external_include_dirs):
            failures.append(f"{rel}: includes {inc}, which is neither an engine header nor the plugin's own")

core_public = ROOT / "host/Runtime/Core/Public"
plugin_include_roots = [ROOT / "Source/QuivaraPhysics/Private", ROOT / "Source/QuivaraPhysics/Public"]


def core_only(header, seen):
    """True when a plugin header, and every plugin header it includes, includes only Core and the standard library."""
    if header in seen:
        return True
    seen.add(header)
    for inc in INCLUDE.findall(header.read_text(errors="replace")):
        if STD_HEADERS.match(inc) or (core_public / inc).exists():
            continue
        found = next((r / inc for r in plugin_include_roots + [header.parent] if (r / inc).exists()), None)
        if found is None or not core_only(found, seen):
            return False
    return True


for kernel_dir in ("Source/QuivaraPhysics/Private/Physics", "Source/QuivaraPhysics/Private/Gait"):
    d = ROOT / kernel_dir
    if not d.exists():
        continue
    for src in d.rglob("*"):
        if src.suffix in {".h", ".cpp"} and not core_only(src, set()):
            failures.append(f"{src.relative_to(ROOT).as_posix()}: a kernel reaches beyond Core in its includes")

if failures:
    print("tree check failed:")
    for f in failures:
        print("  " + f)
    sys.exit(1)
print(f"tree check passed ({len(files)} files)")
