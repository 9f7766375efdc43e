// Lochblech: ein Zugstab 1,6 m x 0,8 m, Dicke 0,01 m, mit einem Loch von 0,2 m Durchmesser in
// der Mitte, an beiden Enden mit 100 MN/m2 gezogen. Gerechnet wird das Viertel x >= 0, y >= 0
// (Symmetrie: auf x = 0 ist UX gehalten, auf y = 0 UY). Vierecke mit 8 Knoten.
// Vernetzen:  gmsh -2 -format msh41 lochblech.geo -o lochblech.msh
r = 0.1;    // Lochradius in m
a = 0.8;    // halbe Länge
b = 0.4;    // halbe Breite
lc = 0.08;  // Elementgröße am Rand
lh = 0.02; // Elementgröße am Loch

Point(1) = {0, 0, 0, lh};      // Lochmitte
Point(2) = {r, 0, 0, lh};
Point(3) = {a, 0, 0, lc};
Point(4) = {a, b, 0, lc};
Point(5) = {0, b, 0, lc};
Point(6) = {0, r, 0, lh};

Line(1) = {2, 3};       // y = 0: Symmetrie
Line(2) = {3, 4};       // x = a: gezogen
Line(3) = {4, 5};       // y = b: frei
Line(4) = {5, 6};       // x = 0: Symmetrie
Circle(5) = {6, 1, 2};  // Lochrand

Curve Loop(1) = {1, 2, 3, 4, 5};
Plane Surface(1) = {1};

Mesh.RecombineAll = 1;             // Vierecke
Mesh.ElementOrder = 2;             // zweiter Ordnung
Mesh.SecondOrderIncomplete = 1;    // mit 8 Knoten (ohne Mittelknoten)

// Die Namen der physikalischen Gruppen sagen tragwerk-gmsh, was sie sind.
Physical Surface("BLECH") = {1};                    // Elemente, Referenz auf der Befehlszeile
Physical Curve("LAGER UY") = {1};                   // Symmetrie y = 0
Physical Curve("LAGER UX") = {4};                   // Symmetrie x = 0
Physical Curve("LASTSUMME 1 UX 0.4") = {2};         // 100 MN/m2 x 0,01 m x 0,4 m = 0,4 MN
Physical Point("LOCH OBEN") = {6};                  // Merkpunkte: die Knotennummern
Physical Point("LOCH SEITE") = {2};
