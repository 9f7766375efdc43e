"""The VTK export read back with VTK's own reader, on every complete bundled deck.

For each deck the built tragwerk runs with --csv and --vtk in a fresh temporary folder. Then:
the PVD lists every load case of the report, in order, each file once; every VTU array equals
the CSV to the last bit; and the CSV values are the report's to its printed digits.

Usage: vtk_readback.py TRAGWERK SOURCE_DIR. Exit 77 (skipped) without python3-vtk9.
"""
import csv
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

try:
    from vtkmodules.vtkIOXML import vtkXMLUnstructuredGridReader
except ImportError:
    print("uebersprungen: python3-vtk9 fehlt (VTK's Leser fuer Python)")
    sys.exit(77)

DECKS = ["fachwerk", "rahmen", "raumfach", "raumrahm", "scheibe"]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def bits(x):
    return struct.pack("<d", x)


def same_bits(a, b):
    return bits(a) == bits(b)


def read_csv(name):
    with open(name, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    return rows[0], rows[1:]


def read_vtu(name):
    reader = vtkXMLUnstructuredGridReader()
    reader.SetFileName(name)
    reader.Update()
    return reader.GetOutput()


def tuples(array):
    n = array.GetNumberOfComponents()
    return [[array.GetComponent(t, c) for c in range(n)] for t in range(array.GetNumberOfTuples())]


# A printed number and half the unit of its last digit: E11.5 prints .xxxxxE+ee, F12.3 x.xxx.
NUMBER = re.compile(r"-?\d*\.(\d+)(?:E([+-]\d+))?|\*{4,}")


def printed_numbers(text):
    text = re.sub(r"^\s*\*+\s*$", "", text, flags=re.M)  # the banner's frame
    out = []
    for m in NUMBER.finditer(text):
        if m.group(0).startswith("*"):
            out.append(None)
            continue
        digits = len(m.group(1))
        exponent = int(m.group(2)) if m.group(2) else 0
        out.append((float(m.group(0)), 0.5 * 10.0 ** (exponent - digits)))
    return out


def agrees(value, printed):
    if printed is None:
        return True  # a field too narrow prints stars
    p, half_unit = printed
    return abs(value - p) <= half_unit * (1 + 1e-9) + 1e-300


def run_deck(binary, source, name, work):
    for suffix in (".bef", ".str"):
        shutil.copy(os.path.join(source, "examples", name + suffix), work)
    run = subprocess.run([binary, "--csv", "x", "--vtk", "x", name + ".bef", name + ".str"],
                         cwd=work, capture_output=True)
    check(run.returncode == 0, f"{name}: status {run.returncode}, {run.stderr!r}")
    os.chdir(work)
    with open("LPT1", "rb") as f:
        report = f.read().decode("latin-1").replace("\r", "\n")
    with open(os.path.join(source, "tests", "decks", name, "LPT1"), "rb") as f:
        check(f.read().decode("latin-1").replace("\r", "\n") == report,
              f"{name}: the report differs from the reviewed one")

    node_header, nodes = read_csv("x-knoten.csv")
    ndim = len(node_header) - 1
    disp_header, displacements = read_csv("x-verschiebungen.csv")
    nfg = len(disp_header) - 2
    _, loads = read_csv("x-lasten.csv")
    _, elements = read_csv("x-elemente.csv")
    _, reactions = read_csv("x-reaktionen.csv")
    nkn = len(nodes)
    banners = [int(n) for n in re.findall(r"\*ERGEBNISSE LASTFALL\s*(\d+)\*", report)]
    cases = sorted({int(r[0]) for r in displacements})
    check(cases == banners, f"{name}: load cases {cases} in the CSV, {banners} in the report")

    # The PVD: every load case a timestep, each file once.
    sets = ET.parse("x.pvd").getroot().find("Collection").findall("DataSet")
    check([int(s.get("timestep")) for s in sets] == banners, f"{name}: PVD timesteps")
    check([s.get("file") for s in sets] == [f"x-lf{lf}.vtu" for lf in banners], f"{name}: PVD files")

    sections = re.split(r"\*ERGEBNISSE LASTFALL\s*\d+\*", report)[1:]
    translations = min(ndim, nfg)
    for lf, section in zip(banners, sections):
        grid = read_vtu(f"x-lf{lf}.vtu")
        where = f"{name} LF {lf}"
        check(grid.GetNumberOfPoints() == nkn, f"{where}: points")
        for n, row in enumerate(nodes):
            p = grid.GetPoint(n)
            for i in range(3):
                expected = float(row[1 + i]) if i < ndim else 0.0
                check(same_bits(p[i], expected), f"{where}: node {row[0]} coordinate {i + 1}")

        # Point data against the CSV, bit for bit.
        pd = grid.GetPointData()
        u = [[float(v) for v in r[2:]] for r in displacements if int(r[0]) == lf]
        move = tuples(pd.GetArray("Verschiebung"))
        turn = tuples(pd.GetArray("Verdrehung")) if nfg > translations else None
        f = [[0.0] * nfg for _ in range(nkn)]
        for r in loads:
            if int(r[0]) == lf:
                for k in range(nfg):
                    f[int(r[1]) - 1][k] += float(r[2 + k])
        load = tuples(pd.GetArray("Last"))
        moment = tuples(pd.GetArray("Lastmoment")) if nfg > translations else None
        fixed = tuples(pd.GetArray("Lager"))
        for n in range(nkn):
            for k in range(nfg):
                got = move[n][k] if k < translations else turn[n][k - translations]
                check(same_bits(got, u[n][k]), f"{where}: node {n + 1} dof {k + 1} displacement")
                got = load[n][k] if k < translations else moment[n][k - translations]
                check(same_bits(got, f[n][k]), f"{where}: node {n + 1} dof {k + 1} load")
            for k in range(translations, 3):
                check(move[n][k] == 0.0, f"{where}: node {n + 1} translation {k + 1} not zero")
        for r in reactions:
            if int(r[0]) == lf:
                k = disp_header.index(r[2]) - 2
                check(fixed[int(r[1]) - 1][k] == 1, f"{where}: no support at a reaction {r[1:3]}")

        # Cell data against the CSV, bit for bit; beams per end node.
        cd = grid.GetCellData()
        rows = [r for r in elements if int(r[0]) == lf]
        order = []
        for r in rows:
            if not order or order[-1] != r[1]:
                order.append(r[1])
        check(grid.GetNumberOfCells() == len(order), f"{where}: cells")
        numbers = cd.GetArray("ELEMENT")
        ends = {}
        for r in rows:
            cell = order.index(r[1])
            check(int(numbers.GetValue(cell)) == int(r[1]), f"{where}: element number")
            array = r[4]
            if r[3]:
                end = 2 if (r[1], r[4]) in ends else 1
                ends[(r[1], r[4])] = True
                array += f"_{end}"
                ids = grid.GetCell(cell).GetPointIds()
                check(ids.GetId(end - 1) + 1 == int(r[3]), f"{where}: element {r[1]} end {end} node")
            a = cd.GetArray(array)
            check(a is not None and same_bits(a.GetValue(cell), float(r[5])),
                  f"{where}: element {r[1]} {array}")

        # The CSV against the report, to the printed digits: the numbers of the section in the
        # order the report prints them.
        expected = []
        if "VERSCHIEBUNGEN DER STRUKTUR" in section:
            for n in range(nkn):
                expected += u[n]
        if "KRAEFTE,SPANNUNGEN UND MOMENTE" in section:
            expected += [float(r[5]) for r in rows]
        if "AUFLAGERREAKTIONEN" in section:
            expected += [float(r[3]) for r in reactions if int(r[0]) == lf]
        printed = printed_numbers(section)
        check(len(printed) == len(expected),
              f"{where}: {len(printed)} numbers printed, {len(expected)} in the CSV")
        for i, (value, p) in enumerate(zip(expected, printed)):
            check(agrees(value, p), f"{where}: value {i + 1}: CSV {value!r}, report {p}")
            check(math.isfinite(value), f"{where}: value {i + 1} not finite")


def main():
    binary, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    for name in DECKS:
        work = tempfile.mkdtemp(prefix="vtk-readback-")
        try:
            run_deck(binary, source, name, work)
        finally:
            os.chdir(source)
            shutil.rmtree(work)
    for f in failures[:40]:
        print("FEHLER:", f)
    print(f"{len(DECKS)} Beispiele, {len(failures)} Abweichungen")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
