#!/usr/bin/env python3
"""Per-class table of the solvers' results on the 2BP class instances.

Reads the JSON lines of `kerfmate_bench --table` run on the class jobs
(`gen_classes.py jobs classes.json --variant O,R --group`), one file per
solver run (its lines' "label" names the column), and prints, per variant
and class, the mean of sheets / lower bound (LB_O for O, LB_R for R) of
every run beside the peers' figures taken from the kit's ANCHORS.md, then
the sheet totals and the times.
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


def read_runs(paths):
    """[(label, rows)] in the order of the files."""
    runs = []
    for path in paths:
        rows = [json.loads(line) for line in open(path, encoding="utf-8") if line.strip()]
        label = rows[0].get("label") if rows else ""
        runs.append((label or path, rows))
    return runs


def ratio(rows, variant):
    return statistics.mean(r["sheets"] / r["lb"]["LB_" + variant] for r in rows)


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("results", nargs="+", help="JSON lines of kerfmate_bench --table, one per run")
    p.add_argument("--anchors", required=True, help="ANCHORS.md of the bench kit")
    a = p.parse_args()

    runs = read_runs(a.results)
    anchors = read_anchors(a.anchors)
    bad = 0
    for label, rows in runs:
        for r in rows:
            if not r["valid"] or r["unplaced"]:
                bad += 1
                print("INVALID %s %s: %s, %d pieces left" % (
                    label, r["job"], r.get("problem", "valid"), r["unplaced"]), file=sys.stderr)

    for variant in ("O", "R"):
        mine = [(label, [r for r in rows if r["variant"] == variant]) for label, rows in runs]
        mine = [(label, rows) for label, rows in mine if rows]
        if not mine:
            continue
        peers, peer_rows, peer_total = anchors.get(variant, ([], {}, []))
        print("\n2BP|%s|G: mean sheets / LB_%s per class (lower is better)" % (variant, variant))
        head = ["class"] + [label for label, _ in mine] + ["sum LB"] + peers
        print("| " + " | ".join(head) + " |")
        print("|" + "---|" * len(head))
        lb_rows = mine[0][1]
        for cls in range(1, 11):
            cells = []
            for _, rows in mine:
                group = [r for r in rows if int(r["instance"][1:3]) == cls]
                cells.append("%.3f" % ratio(group, variant) if group else "")
            lb = sum(r["lb"]["LB_" + variant] for r in lb_rows if int(r["instance"][1:3]) == cls)
            name = ROMAN[cls - 1]
            print("| %s | %s | %d | %s |" % (name, " | ".join(cells), lb,
                                            " | ".join(peer_rows.get(name, []))))
        print("| all | %s | %d | %s |" % (
            " | ".join("%.3f" % ratio(rows, variant) for _, rows in mine),
            sum(r["lb"]["LB_" + variant] for r in lb_rows),
            " | ".join(peer_rows.get("all", []))))
        print("| total sheets | %s | | %s |" % (
            " | ".join(str(sum(r["sheets"] for r in rows)) for _, rows in mine),
            " | ".join(peer_total)))
        print("mean sheets / L0 over all instances: %s" % ", ".join(
            "%s %.3f" % (label, statistics.mean(r["sheets"] / r["lb"]["L0"] for r in rows))
            for label, rows in mine))

    print("\nTime per instance (ms of processor time, one core): mean / max by n")
    for label, rows in runs:
        by_n = {}
        for r in rows:
            n = int(r["instance"].split("_n")[1][:3])
            by_n.setdefault(n, []).append(r.get("cpu_ms", r["ms"]))
        print("  %s: %s" % (label, ", ".join(
            "n=%d %.1f / %.1f" % (n, statistics.mean(t), max(t)) for n, t in sorted(by_n.items()))))
    print("%d jobs, %d invalid" % (sum(len(rows) for _, rows in runs), bad))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
