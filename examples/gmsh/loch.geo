// Kragscheibe 4 m x 1 m mit einem Loch von 0,5 m Durchmesser in der Mitte, Dicke 0,2 m,
// E = 30000 MN/m2, Querdehnzahl 0,2 (siehe loch.zuo). Links eingespannt, am rechten Rand
// 0,1 MN nach unten, gleichmäßig über die Randlinie verteilt.
// Vernetzen:  gmsh -2 -format msh41 loch.geo -o loch.msh
// Feiner:     gmsh -2 -clscale 0.6 -format msh41 loch.geo -o loch.msh
lc = 0.5;  // Elementgröße in m

Point(1) = {0, 0, 0, lc};
Point(2) = {4, 0, 0, lc};
Point(3) = {4, 1, 0, lc};
Point(4) = {0, 1, 0, lc};
Point(5) = {2, 0.5, 0, lc};     // Mittelpunkt des Lochs
Point(6) = {2.25, 0.5, 0, lc};
Point(7) = {1.75, 0.5, 0, lc};

Line(1) = {1, 2};  // unten
Line(2) = {2, 3};  // rechts: belastet
Line(3) = {3, 4};  // oben
Line(4) = {4, 1};  // links: eingespannt
Circle(5) = {6, 5, 7};
Circle(6) = {7, 5, 6};

Curve Loop(1) = {1, 2, 3, 4};
Curve Loop(2) = {5, 6};
Plane Surface(1) = {1, 2};

// Die Namen der physikalischen Gruppen sagen tragwerk-gmsh, was sie sind.
Physical Surface("SCHEIBE") = {1};               // Elemente, Referenz aus loch.zuo
Physical Curve("LAGER UX UY") = {4};             // eingespannter Rand
Physical Curve("LASTSUMME 1 UY -0.1") = {2};     // Lastfall 1: 0,1 MN nach unten, verteilt
Physical Point("ECKE") = {2};                    // Merkpunkt: die Knotennummer wird gemeldet
