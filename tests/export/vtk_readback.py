"""The VTK export read back with VTK's own reader, on every complete bundled deck.

For each deck the built tragwerk runs with --csv and --vtk in a fresh temporary folder. Then:
the PVD lists every load case of the report, in order, each file once; every VTU array equals
the CSV to the last bit; and the CSV values are the report's to its printed digits. Plates of
the 6-node triangle and the 4- and 8-node quadrilaterals, written here, check the cell types and
that VTK's own edges of the quadratic cells run through their midside nodes; the stresses
averaged at the nodes (point data) equal the CSV's to the last bit.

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

DECKS = ["fachwerk", "rahmen", "raumfach", "raumrahm", "scheibe", "gelenk", "stockwerk"]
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
    text = re.sub(r"^.*IM FELD:.*$", "", text, flags=re.M)  # the span lines: check_span_lines
    return numbers_in(text)


def numbers_in(text):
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
            if int(r[0]) == lf and not r[2].endswith("-FEDER"):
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
        check_releases(grid, cd, [r for r in rows if is_release(r)], order, where)
        check_springs(pd, [r for r in reactions if int(r[0]) == lf], u, disp_header, where)
        for r in rows:
            if is_release(r):
                continue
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

        check_nodal_stresses(pd, nkn, lf, where)
        check_element_loads(grid, pd, cd, order, nkn, nfg, translations, lf, where)
        check_span_lines(section, lf, where)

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


def is_release(row):
    """A row of the relative displacement across a release (GROESSE D and the release's name)."""
    return row[4] in ("DNX", "DQY", "DQZ", "DMX", "DMY", "DMZ")


def check_releases(grid, cd, rows, order, where):
    """Gelenk_1/_2, Gelenkfeder_1/_2, Gelenkverschiebung_1/_2 against the CSV's release rows."""
    if not rows and cd.GetArray("Gelenk_1") is None:
        return
    arrays = {(name, end): cd.GetArray(f"{name}_{end}")
              for name in ("Gelenk", "Gelenkfeder", "Gelenkverschiebung") for end in (1, 2)}
    check(all(a is not None for a in arrays.values()), f"{where}: release arrays missing")
    if any(a is None for a in arrays.values()):
        return
    names = [arrays[("Gelenk", 1)].GetComponentName(c) for c in range(arrays[("Gelenk", 1)].GetNumberOfComponents())]
    check(names in (["NX", "QY", "MZ"], ["NX", "QY", "QZ", "MX", "MY", "MZ"]), f"{where}: release names {names}")
    found = set()
    for r in rows:
        cell = order.index(r[1])
        ids = grid.GetCell(cell).GetPointIds()
        end = 1 if ids.GetId(0) + 1 == int(r[3]) else 2
        check(ids.GetId(end - 1) + 1 == int(r[3]), f"{where}: release of element {r[1]} at node {r[3]}")
        c = names.index(r[4][1:])
        found.add((cell, end, c))
        check(arrays[("Gelenk", end)].GetComponent(cell, c) == 1, f"{where}: element {r[1]} {r[4]} not marked")
        check(same_bits(arrays[("Gelenkverschiebung", end)].GetComponent(cell, c), float(r[5])),
              f"{where}: element {r[1]} {r[4]} relative displacement")
        check(arrays[("Gelenkfeder", end)].GetComponent(cell, c) >= 0, f"{where}: element {r[1]} {r[4]} spring")
    for cell in range(grid.GetNumberOfCells()):
        for end in (1, 2):
            for c in range(len(names)):
                if (cell, end, c) in found:
                    continue
                check(arrays[("Gelenk", end)].GetComponent(cell, c) == 0
                      and math.isnan(arrays[("Gelenkfeder", end)].GetComponent(cell, c))
                      and math.isnan(arrays[("Gelenkverschiebung", end)].GetComponent(cell, c)),
                      f"{where}: cell {cell} end {end} {names[c]} marked without a release")


def check_springs(pd, reactions, u, disp_header, where):
    """Federsteifigkeit and Federkraft against the CSV's spring reactions: -k u, bit for bit."""
    springs = {(int(r[1]), disp_header.index(r[2][:-len("-FEDER")]) - 2): float(r[3])
               for r in reactions if r[2].endswith("-FEDER")}
    k, force = pd.GetArray("Federsteifigkeit"), pd.GetArray("Federkraft")
    if not springs and k is None:
        return
    check(k is not None and force is not None, f"{where}: spring arrays missing")
    if k is None or force is None:
        return
    for n in range(k.GetNumberOfTuples()):
        for c in range(k.GetNumberOfComponents()):
            stiffness, f = k.GetComponent(n, c), force.GetComponent(n, c)
            if (n + 1, c) in springs:
                check(stiffness > 0 and same_bits(f, springs[(n + 1, c)])
                      and same_bits(f, -(stiffness * u[n][c])), f"{where}: spring at node {n + 1} dof {c + 1}")
            else:
                check(stiffness == 0 and f == 0, f"{where}: spring at node {n + 1} dof {c + 1} without one")


def check_element_loads(grid, pd, cd, order, nkn, nfg, translations, lf, where):
    """Ersatzlast(moment) at the points and Elementlast at the cells: -ersatzlasten.csv added up
    at each node and over each element's nodes, in its order, to the last bit."""
    if not os.path.exists("x-ersatzlasten.csv"):
        for name in ("Ersatzlast", "Ersatzlastmoment"):
            check(pd.GetArray(name) is None, f"{where}: {name} without loads on elements")
        check(cd.GetArray("Elementlast") is None, f"{where}: Elementlast without loads on elements")
        return
    _, rows = read_csv("x-ersatzlasten.csv")
    at_node = [[0.0] * nfg for _ in range(nkn)]
    of_element = {}
    for r in rows:
        if int(r[0]) != lf:
            continue
        node = at_node[int(r[2]) - 1]
        total = of_element.setdefault(r[1], [0.0] * 3)
        for k in range(nfg):
            node[k] += float(r[3 + k])
            if k < translations:
                total[k] += float(r[3 + k])
    move = tuples(pd.GetArray("Ersatzlast"))
    turn = tuples(pd.GetArray("Ersatzlastmoment")) if nfg > translations else None
    for n in range(nkn):
        for k in range(nfg):
            got = move[n][k] if k < translations else turn[n][k - translations]
            check(same_bits(got, at_node[n][k]), f"{where}: node {n + 1} dof {k + 1} equivalent load")
    force = tuples(cd.GetArray("Elementlast"))
    for cell, element in enumerate(order):
        expected = of_element.get(element, [0.0] * 3)
        check(all(same_bits(force[cell][k], expected[k]) for k in range(3)),
              f"{where}: element {element} Elementlast {force[cell]} {expected}")
    if of_element:
        check(any(any(v != 0.0 for v in f) for f in force), f"{where}: no element carries a load")


def check_span_lines(section, lf, where):
    """Each span line's extremes (a plane beam's) are stations of -schnittgroessen.csv."""
    lines = [numbers_in(l) for l in re.findall(r"^.*IM FELD:.*$", section, flags=re.M)]
    if not lines:
        return
    header, rows = read_csv("x-schnittgroessen.csv")
    elements = []
    for r in rows:
        if int(r[0]) == lf and (not elements or elements[-1] != r[1]):
            elements.append(r[1])
    check(len(elements) == len(lines), f"{where}: {len(lines)} span lines, {len(elements)} beams")
    for element, numbers in zip(elements, lines):
        stations = [r for r in rows if int(r[0]) == lf and r[1] == element]
        for m, x in ((numbers[0], numbers[1]), (numbers[2], numbers[3])):
            check(any(agrees(float(r[2]), x) and agrees(float(r[header.index("M")]), m) for r in stations),
                  f"{where}: element {element}: the span line's M {m} at {x} is no station")


NODAL = ["SIGMAXX", "SIGMAYY", "TAUXY", "SIGV"]


def check_nodal_stresses(pd, nkn, lf, where):
    """The point data of the nodal stresses against -knotenspannungen.csv, NaN where no row."""
    if not os.path.exists("x-knotenspannungen.csv"):
        for name in NODAL:
            check(pd.GetArray(name + "_KNOTEN") is None, f"{where}: {name}_KNOTEN without plane elements")
        return
    header, rows = read_csv("x-knotenspannungen.csv")
    check(header == ["LASTFALL", "KNOTEN"] + NODAL + ["ELEMENTE"], f"{where}: nodal stress header")
    by_node = {int(r[1]): r for r in rows if int(r[0]) == lf}
    check(len(by_node) > 0, f"{where}: no nodal stresses")
    for c, name in enumerate(NODAL):
        a = pd.GetArray(name + "_KNOTEN")
        check(a is not None and a.GetNumberOfTuples() == nkn, f"{where}: {name}_KNOTEN")
        if a is None:
            continue
        for n in range(1, nkn + 1):
            got = a.GetValue(n - 1)
            if n in by_node:
                check(same_bits(got, float(by_node[n][2 + c])), f"{where}: node {n} {name}_KNOTEN")
            else:
                check(math.isnan(got), f"{where}: node {n} {name}_KNOTEN not NaN")


# A plate 2 by 1 of two cells of the kind, 3 by 5 grid points 0.5 apart, held at its left edge
# and pulled down at its right: (code, VTK cell type, cells by grid point (i, j)).
def corners(i, j):
    return (i, j), (i + 2, j), (i + 2, j + 2), (i, j + 2)


def quad8(i, j):
    a, b, c, d = corners(i, j)
    return [a, b, c, d, (i + 1, j), (i + 2, j + 1), (i + 1, j + 2), (i, j + 1)]


def tri6(i, j):
    a, b, c, d = corners(i, j)
    m = (i + 1, j + 1)
    return [[a, b, c, (i + 1, j), (i + 2, j + 1), m], [a, c, d, m, (i + 1, j + 2), (i, j + 1)]]


PLATES = [
    ("viereck4", 3, 9, [list(corners(i, 0)) for i in (0, 2)]),
    ("viereck8", 5, 23, [quad8(i, 0) for i in (0, 2)]),
    ("dreieck6", 2, 22, [t for i in (0, 2) for t in tri6(i, 0)]),
]


def plate_deck(code, cells):
    points = sorted({p for cell in cells for p in cell}, key=lambda p: (p[1], p[0]))
    number = {p: k + 1 for k, p in enumerate(points)}
    mark = lambda last: "*" if last else " "
    koor = "".join(f"{mark(k + 1 == len(points))}{number[p]:4d}{'':5}{0.5 * p[0]:10.3f}{0.5 * p[1]:10.3f}\n"
                   for k, p in enumerate(points))
    elem = ""
    for e, cell in enumerate(cells):
        last = e + 1 == len(cells)
        nodes = [number[p] for p in cell]
        head = "".join(f"{n:5d}" for n in nodes[:3])
        if len(nodes) > 3:
            elem += f"+{e + 1:4d}{1:5d}{len(nodes):5d}{head}\n"
            elem += mark(last) + " " * 14 + "".join(f"{n:5d}" for n in nodes[3:]) + "\n"
        else:
            elem += f"{mark(last)}{e + 1:4d}{1:5d}{len(nodes):5d}{head}\n"
    held = [number[p] for p in points if p[0] == 0]
    rand = "".join(f"{mark(k + 1 == len(held))}{n:4d}{'':5}UX{'':8}{0.0:10.1f}UY{'':8}{0.0:10.1f}\n"
                   for k, n in enumerate(held))
    tip = number[max(points)]
    structure = (f"KOOR\n{koor}ELEM\n{elem}REFE\n*{1:4d}{'':5}{float(code):10.1f}{0.2:10.3f}"
                 f"{30000.0:10.1f}{0.2:10.3f}\nRAND\n{rand}BELA\n*{tip:4d}{1:5d}{0.0:10.3f}{-1.0:10.3f}\nENDE\n")
    commands = ("*DRU   TEST:N ECHO:J VERS:J KRAF:J REAK:J DATP:J\n"
                f"*TYP    NDIM=2 NFG =2 NTYP=1 ETYP= {code}   NAMEN=UXUY\n")
    return commands, structure, number


def run_plate(binary, name, code, cell_type, cells, work):
    commands, structure, number = plate_deck(code, cells)
    os.chdir(work)
    for suffix, text in ((".bef", commands), (".str", structure)):
        with open(name + suffix, "w", encoding="latin-1") as f:
            f.write(text)
    run = subprocess.run([binary, "--csv", "x", "--vtk", "x", name + ".bef", name + ".str"],
                         cwd=work, capture_output=True)
    check(run.returncode == 0 and run.stderr == b"", f"{name}: status {run.returncode}, {run.stderr!r}")
    if run.returncode != 0:
        return
    grid = read_vtu("x-lf1.vtu")
    check(grid.GetNumberOfCells() == len(cells), f"{name}: cells")
    for c, cell in enumerate(cells):
        vtk_cell = grid.GetCell(c)
        check(vtk_cell.GetCellType() == cell_type, f"{name}: cell {c + 1} type {vtk_cell.GetCellType()}")
        ids = [vtk_cell.GetPointId(k) + 1 for k in range(vtk_cell.GetNumberOfPoints())]
        check(ids == [number[p] for p in cell], f"{name}: cell {c + 1} nodes {ids}")
        # VTK's own edges: from corner to corner round the cell, through the midside node.
        count = len(cell) // 2 if cell_type != 9 else 4
        for k in range(vtk_cell.GetNumberOfEdges()):
            edge = vtk_cell.GetEdge(k)
            e = [edge.GetPointId(m) for m in range(edge.GetNumberOfPoints())]
            check(e[:2] == [ids[k] - 1, ids[(k + 1) % count] - 1], f"{name}: cell {c + 1} edge {k}")
            if len(e) == 3:
                a, b, m = (grid.GetPoint(i) for i in e)
                check(all(abs(0.5 * (a[x] + b[x]) - m[x]) < 1e-12 for x in range(3)),
                      f"{name}: cell {c + 1} edge {k} not through its midside node")
    check_nodal_stresses(grid.GetPointData(), grid.GetNumberOfPoints(), 1, name)
    _, rows = read_csv("x-knotenspannungen.csv")
    check(len(rows) == len(number), f"{name}: a nodal stress row per node")


def main():
    binary, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    for name in DECKS:
        work = tempfile.mkdtemp(prefix="vtk-readback-")
        try:
            run_deck(binary, source, name, work)
        finally:
            os.chdir(source)
            shutil.rmtree(work)
    for name, code, cell_type, cells in PLATES:
        work = tempfile.mkdtemp(prefix="vtk-readback-")
        try:
            run_plate(binary, name, code, cell_type, cells, work)
        finally:
            os.chdir(source)
            shutil.rmtree(work)
    for f in failures[:40]:
        print("FEHLER:", f)
    print(f"{len(DECKS)} Beispiele, {len(PLATES)} Platten, {len(failures)} Abweichungen")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
