#!/usr/bin/env python3
"""Names and groups the allocation stacks a benchmark wrote with MB_ALLOC_TRACE set.

    MB_ALLOC_TRACE=1 build/bench/bench_battle_frame --benchmark_filter=Ceiling 2> trace.txt
    scripts/alloc-stacks.py trace.txt [--depth N] [--top N]

Each stack is cut to its first N frames of our own code (the allocator, the standard library
and Bullet's frames above them are skipped) and the groups are listed by count.
"""
import argparse
import collections
import re
import subprocess
import sys

FRAME = re.compile(r"^(?P<module>[^(\s]+)\((?P<sym>[^)]*)\)\s*\[(?P<addr>0x[0-9a-f]+)\]")
SKIP = ("operator new", "_Znw", "glm::", "engine::Ref<", "TraceAllocation", "std::", "__gnu_cxx::", "void std::", "__libc", "_start", "main")


def read_stacks(path):
    stacks, cur = [], None
    with open(path, errors="replace") as f:
        for line in f:
            if line.startswith("alloc "):
                cur = []
                stacks.append(cur)
            elif cur is not None:
                m = FRAME.match(line.strip())
                if m:
                    cur.append((m["module"], m["sym"]))
    return stacks


def symbolize(stacks):
    """(module, "+offset") -> the frame's functions, innermost inlined one first."""
    wanted = collections.defaultdict(set)
    for st in stacks:
        for module, sym in st:
            if sym.startswith("+"):
                wanted[module].add(sym[1:])
    names = {}
    for module, offs in wanted.items():
        offs = sorted(offs)
        try:
            out = subprocess.run(["addr2line", "-a", "-f", "-C", "-i", "-e", module] + offs, capture_output=True,
                                 text=True, check=False).stdout.splitlines()
        except OSError:
            out = []
        # "0xADDR", then function / location line pairs, one pair per inlined level.
        i, k = 0, -1
        while i < len(out):
            if out[i].startswith("0x"):
                k += 1
                names[(module, "+" + offs[k])] = []
                i += 1
                continue
            fn, loc = out[i], out[i + 1] if i + 1 < len(out) else ""
            loc = "/".join(loc.split(" (discriminator")[0].rsplit("/", 2)[-2:])
            names[(module, "+" + offs[k])].append(f"{fn}  [{loc}]")
            i += 2
    return names


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("trace")
    ap.add_argument("--depth", type=int, default=4)
    ap.add_argument("--top", type=int, default=40)
    a = ap.parse_args()
    stacks = read_stacks(a.trace)
    names = symbolize(stacks)
    groups = collections.Counter()
    for st in stacks:
        frames = [f for fr in st for f in names.get(fr, [f"{fr[1]} ({fr[0]})"])]
        ours = [f for f in frames if not f.startswith(SKIP) and not f.startswith("??")]
        groups[tuple(ours[: a.depth])] += 1
    print(f"{len(stacks)} allocations, {len(groups)} stacks")
    for key, n in groups.most_common(a.top):
        print(f"\n{n:6d}")
        for f in key:
            print(f"        {f}")


if __name__ == "__main__":
    sys.exit(main())
