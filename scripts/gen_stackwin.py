#!/usr/bin/env python3
"""Writes assets/stackwin.sqlite, the shipped window-stack table, from the rows below."""
import os
import sqlite3

ROWS = [
    # TAG, Available, ONCE, PRIORIDAD, Subprioridad
    ("DailyRewards", 1, 1, 1, 1),
    ("TournamentPrize", 1, 1, 1, 2),
    ("AnimalOffer", 1, 0, 2, 1),
    ("RateUs", 1, 1, 3, 1),
    ("ShareMoment", 1, 0, 3, 2),
    ("LivesWindow", 0, 0, 4, 1),
]

def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    path = os.path.join(root, "assets", "stackwin.sqlite")
    tmp = path + ".tmp"
    if os.path.exists(tmp):
        os.remove(tmp)
    db = sqlite3.connect(tmp)
    db.execute("CREATE TABLE WindowStack (TAG TEXT, Available INTEGER, ONCE INTEGER, "
               "PRIORIDAD INTEGER, Subprioridad INTEGER)")
    db.executemany("INSERT INTO WindowStack VALUES (?, ?, ?, ?, ?)", ROWS)
    db.commit()
    db.execute("VACUUM")
    db.close()
    os.replace(tmp, path)

if __name__ == "__main__":
    main()
