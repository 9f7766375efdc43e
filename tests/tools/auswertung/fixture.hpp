// A small export by hand: a plane frame on three nodes, a beam, a bar and a triangle, two load
// cases whose reactions balance the loads exactly (the sums are exact in binary).
//   node 1 (0,0) held in UX, UY; node 3 (8,0) held in UY; the loads at node 2 (4,0):
//   LF1: FY = -10            -> R1X = 0,  R1Y = 5,    R3Y = 5
//   LF2: FX = 5, FY = -4, MZ = 2 -> R1X = -5, R1Y = 2.25, R3Y = 1.75
#pragma once

#include "export.hpp"

namespace auswertung_test {

inline ExportFiles hand_export() {
  ExportFiles f;
  f.knoten = "KNOTEN,X,Y\n1,0,0\n2,4,0\n3,8,0\n";
  f.lasten = "LASTFALL,KNOTEN,UX,UY,RZ\n1,2,0,-10,0\n2,2,5,-1.5,0\n2,2,0,-2.5,2\n";
  f.verschiebungen =
      "LASTFALL,KNOTEN,UX,UY,RZ\n"
      "1,1,0,0,-0.0025\n1,2,0,-0.01,0\n1,3,0,0,0.0025\n"
      "2,1,0,0,-0.001\n2,2,0.002,-0.004,0.0001\n2,3,0.004,0,0.0012\n";
  f.elemente =
      "LASTFALL,ELEMENT,ART,KNOTEN,GROESSE,WERT\n"
      "1,1,BALKEN2,1,FLAENGS,0\n1,1,BALKEN2,1,FQUER,5\n1,1,BALKEN2,1,MBZ,0\n"
      "1,1,BALKEN2,2,FLAENGS,0\n1,1,BALKEN2,2,FQUER,-5\n1,1,BALKEN2,2,MBZ,20\n"
      "1,2,STAB,,F,-3\n1,2,STAB,,SIGMA,-0.5\n"
      "1,3,DREIECK,,SIGMAXX,3\n1,3,DREIECK,,SIGMAYY,-1\n1,3,DREIECK,,TAUXY,0.5\n"
      "1,3,DREIECK,,SIGV,3.7080992435478315\n"
      "2,1,BALKEN2,1,FLAENGS,5\n2,1,BALKEN2,1,FQUER,2.25\n2,1,BALKEN2,1,MBZ,0\n"
      "2,1,BALKEN2,2,FLAENGS,-5\n2,1,BALKEN2,2,FQUER,-2.25\n2,1,BALKEN2,2,MBZ,9\n"
      "2,2,STAB,,F,4\n2,2,STAB,,SIGMA,0.75\n"
      "2,3,DREIECK,,SIGMAXX,-2\n2,3,DREIECK,,SIGMAYY,4\n2,3,DREIECK,,TAUXY,-1\n"
      "2,3,DREIECK,,SIGV,5.5677643628300215\n";
  f.reaktionen =
      "LASTFALL,KNOTEN,FREIHEITSGRAD,WERT\n"
      "1,1,UX,0\n1,1,UY,5\n1,3,UY,5\n"
      "2,1,UX,-5\n2,1,UY,2.25\n2,3,UY,1.75\n";
  return f;
}

}  // namespace auswertung_test
