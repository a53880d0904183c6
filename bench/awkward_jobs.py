#!/usr/bin/env python3
"""Writes cutting jobs that are hard on the solver's running time.

Every job keeps the limits a job file must keep (sides up to 46340 mm, at
most 100000 sheets and pieces) and has at most 10000 pieces. They stress what
grows with the size of a job: sheets far longer than the machine, with
thousands of free regions each that no strip can use; a cutting list with a
row per piece; slivers 1 mm wide; and a stock of 100000 sheets of which none
can take a part.

    bench/awkward_jobs.py OUT_DIR
"""
import json
import os
import random
import sys

MAX_SIDE = 46340


def material(width=2800, height=2070, kerf=4, trim=10, texture=False):
    return {"material_id": 7, "name": "ДСП 16 Бук", "width": width, "height": height,
            "saw_width": kerf, "has_texture": texture, "cut_left": trim, "cut_right": trim,
            "cut_up": trim, "cut_down": trim}


def options(machine=4200, min_remainder=100):
    return {"max_machine_length": machine, "kerf": 4, "min_remainder": min_remainder,
            "kerf_from_material": 1, "consider_texture": 0, "texture_from_material": 1,
            "tech_size": 0}


def sheet(width, height, cnt, crap=False):
    return {"width": width, "height": height, "cnt": cnt, "is_crap": crap}


def details(rows):
    return [{"detail_id": i + 1, "name": "Деталь %d" % (i + 1), "width": w, "height": h,
             "cnt": cnt, "is_rotatable": rot} for i, (w, h, cnt, rot) in enumerate(rows)]


def furniture_size(rnd):
    w = rnd.randint(100, 2400)
    return w, rnd.randint(60, min(900, w))


def jobs():
    rnd = random.Random(9)
    out = {}

    # Sheets 46340 mm square against a 4200 mm machine: after every strip the
    # sheet's free regions are usable by size, yet no strip fits most of them.
    rows = [(1, MAX_SIDE, 2, True), (568, 560, 1, True), (MAX_SIDE, MAX_SIDE, 1, True),
            (566, 520, 1, True), (720, 560, 2, True), (368, 560, 1000, True),
            (368, 100, 1, True), (366, 520, 1, True), (768, 100, 2, True),
            (720, 560, 2, True), (MAX_SIDE, 65, 100, True), (1, 4000, 3, True),
            (470, 120, 1, True), (868, 560, 1, True), (868, 100, 2, True),
            (720, 300, 4, True), (568, 300, 2, True), (MAX_SIDE, 12000, 100, True),
            (1, 2000, 2, True), (720, 300, 2, True), (368, 300, 2, True),
            (366, 280, 1, True), (768, 300, 2, True), (766, 280, 6000, True),
            (2100, 560, 1000, True), (2400, 100, 1, True), (1200, 100, 2, True)]
    out["big_sheets_short_machine"] = {
        "material": material(), "options": options(),
        "sheets": [sheet(MAX_SIDE, MAX_SIDE, 6), sheet(1400, 2070, 1, True)],
        "details": details(rows)}

    # One sheet for 10000 pieces of 300 sizes.
    rows = []
    left = 10000
    for i in range(300):
        w, h = furniture_size(rnd)
        cnt = left if i == 299 else min(left, rnd.randint(1, 60))
        left -= cnt
        rows.append((w, h, cnt, rnd.random() < 0.7))
    out["one_sheet_10000"] = {
        "material": material(MAX_SIDE, MAX_SIDE), "options": options(MAX_SIDE),
        "sheets": [sheet(MAX_SIDE, MAX_SIDE, 3)], "details": details(rows)}

    # A cutting list with one row per piece, on standard sheets.
    rows = [furniture_size(rnd) + (1, rnd.random() < 0.5) for _ in range(10000)]
    out["single_pieces_10000"] = {
        "material": material(), "options": options(),
        "sheets": [sheet(2800, 2070, 2000)], "details": details(rows)}

    # Slivers 1 to 3 mm wide, as long as a sheet or shorter.
    rows = [(rnd.randint(1, 3), rnd.randint(100, MAX_SIDE), 200, True) for _ in range(50)]
    out["slivers_10000"] = {
        "material": material(MAX_SIDE, MAX_SIDE, kerf=1, trim=0),
        "options": options(MAX_SIDE, 0),
        "sheets": [sheet(MAX_SIDE, MAX_SIDE, 5)], "details": details(rows)}

    # Narrow upright parts on a sheet far longer than the machine: each column
    # leaves the room below it usable by size but past the machine length,
    # and every later strip makes the sheet's regions be tried again.
    out["narrow_columns"] = {
        "material": material(MAX_SIDE, MAX_SIDE, texture=True), "options": options(),
        "sheets": [sheet(MAX_SIDE, MAX_SIDE, 3)],
        "details": details([(10, 4000, 3000, False), (12, 3900, 2000, False)])}

    # 100000 sheets and a part no strip can hold (the machine cuts nothing):
    # every sheet is tried once.
    out["many_sheets_nothing_fits"] = {
        "material": material(1000, 1000, texture=True), "options": options(0),
        "sheets": [sheet(1000, 1000, 100000)], "details": details([(300, 200, 16, False)])}
    return out


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    os.makedirs(sys.argv[1], exist_ok=True)
    for name, job in jobs().items():
        with open(os.path.join(sys.argv[1], name + ".json"), "w", encoding="utf-8") as f:
            json.dump(job, f, ensure_ascii=False)


if __name__ == "__main__":
    main()
