#!/usr/bin/env python3
"""Per-class table of the solver's results on the 2BP class instances.

Reads the JSON lines of `kerfmate_bench --table` run on the class jobs
(`gen_classes.py jobs classes.json --variant O,R --group`) and prints, per
variant and class, the mean of sheets / lower bound (LB_O for O, LB_R for R)
beside the peers' figures taken from the kit's ANCHORS.md, then the times.
"""
import argparse
import json
import re
import statistics
import sys

ROMAN = ["I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"]


def read_anchors(path):
    """{variant: (peer column names, {class row: [peer values]}, total row)}"""
    anchors = {}
    variant = None
    header = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"## 2BP\|([OR])\|G", line)
            if m:
                variant, header = m.group(1), None
                anchors[variant] = ([], {}, [])
                continue
            if variant is None or not line.startswith("|"):
                continue
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if cells[0] == "class":
                header = cells
                anchors[variant][0].extend(cells[3:])
            elif header and not set(cells[0]) <= set("-"):
                if cells[0] == "total sheets":
                    anchors[variant][2].extend(cells[3:])
                else:
                    anchors[variant][1][cells[0]] = cells[3:]
    return anchors


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("results", help="JSON lines of kerfmate_bench --table")
    p.add_argument("--anchors", required=True, help="ANCHORS.md of the bench kit")
    a = p.parse_args()

    rows = [json.loads(line) for line in open(a.results, encoding="utf-8") if line.strip()]
    anchors = read_anchors(a.anchors)
    bad = [r for r in rows if not r["valid"] or r["unplaced"]]
    for r in bad:
        print("INVALID %s: %s, %d pieces left" % (r["job"], r.get("problem", "valid"),
                                                   r["unplaced"]), file=sys.stderr)

    for variant in ("O", "R"):
        mine = [r for r in rows if r["variant"] == variant]
        if not mine:
            continue
        peers, peer_rows, peer_total = anchors.get(variant, ([], {}, []))
        lb_key = "LB_" + variant
        print("\n2BP|%s|G: mean sheets / %s per class (lower is better)" % (variant, lb_key))
        head = ["class", "Kerfmate", "sheets", "sum LB"] + peers
        print("| " + " | ".join(head) + " |")
        print("|" + "---|" * len(head))
        by_class = {}
        for r in mine:
            cls = int(r["instance"][1:3])
            by_class.setdefault(cls, []).append(r)
        for cls in sorted(by_class):
            group = by_class[cls]
            ratio = statistics.mean(r["sheets"] / r["lb"][lb_key] for r in group)
            name = ROMAN[cls - 1]
            print("| %s | %.3f | %d | %d | %s |" % (
                name, ratio, sum(r["sheets"] for r in group),
                sum(r["lb"][lb_key] for r in group), " | ".join(peer_rows.get(name, []))))
        ratio = statistics.mean(r["sheets"] / r["lb"][lb_key] for r in mine)
        print("| all | %.3f | %d | %d | %s |" % (
            ratio, sum(r["sheets"] for r in mine), sum(r["lb"][lb_key] for r in mine),
            " | ".join(peer_rows.get("all", []))))
        if peer_total:
            print("| total sheets | | %d | | %s |" % (sum(r["sheets"] for r in mine),
                                                    " | ".join(peer_total)))
        l0 = statistics.mean(r["sheets"] / r["lb"]["L0"] for r in mine)
        print("mean sheets / L0 over all instances: %.3f" % l0)

    print("\nTime per instance (ms, one core): mean / max by n")
    by_n = {}
    for r in rows:
        n = int(r["instance"].split("_n")[1][:3])
        by_n.setdefault(n, []).append(r["ms"])
    for n in sorted(by_n):
        print("  n = %3d: %.3f / %.3f" % (n, statistics.mean(by_n[n]), max(by_n[n])))
    slowest = max(rows, key=lambda r: r["ms"])
    print("slowest: %s %.3f ms; %d jobs, %d invalid" % (slowest["job"], slowest["ms"],
                                                      len(rows), len(bad)))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
