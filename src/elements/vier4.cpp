// VIER4: stiffness of a 4-node quadrilateral in plane stress, bilinear with Wilson's incompatible
// bending modes in Taylor's QM6 form, the modes condensed out, so that a quadrilateral in bending
// is not locked in shear.
// Reads   XE rows 1..4 columns 1, 2 (the corners, counter-clockwise or all clockwise), t, E, nu.
// Writes  ElementStiffness, the entries r <= c of the leading 8 x 8 square; element index 2p-1
//         is u of corner p, 2p is v of corner p. Nothing else is written.
// Holds   the modes 1-r^2 and 1-s^2 of u and of v; their gradients are formed with the centre's
//         Jacobian J0 and scaled by det J0 / det J (qm6_mode_gradient), so that they integrate to
//         zero over any element: the element passes the patch test also when it is not a
//         parallelogram. K = Kcc - Kci inverse(Kii) Kci' with 2x2 Gauss points; Kii is positive
//         definite for every element the shape check lets through.
// Stops   never; a distorted element or nu = +-1 is refused before this routine is called.
#include <cmath>

#include "elements/elements.hpp"
#include "elements/plane_stiffness.hpp"

namespace {

constexpr PlaneShape SHAPE = PlaneShape::Quad4;

// The coupling of the corners' and the modes' freedoms and the modes' own block.
struct Qm6Blocks {
  double Kci[8][4] = {};
  double Kii[4][4] = {};
};

Qm6Blocks qm6_blocks(const ElementCoordinates& XE, double t, double E, double nu) {
  Qm6Blocks b;
  const PlaneElasticity D = plane_elasticity(E, nu);
  const auto c = centre_natural(SHAPE);
  const PlaneJacobian J0 = plane_jacobian(SHAPE, shape_at(SHAPE, c[0], c[1]), XE);
  for (const GaussPoint& p : stiffness_points(SHAPE)) {
    const ShapeAt at = shape_at(SHAPE, p.r, p.s);
    const PlaneJacobian J = plane_jacobian(SHAPE, at, XE);
    const ShapeGradient g = shape_gradient(SHAPE, at, J);
    const ModeGradient mg = qm6_mode_gradient(J0, J, p.r, p.s);
    const double w = t * p.w * std::abs(J.det);
    for (std::size_t m = 0; m < 2; ++m) {
      for (std::size_t a = 0; a < 4; ++a) {
        const PairBlock k = pair_block(D, w, g.Nx[a], g.Ny[a], mg.Nx[m], mg.Ny[m]);
        b.Kci[2 * a][2 * m] += k.uu;
        b.Kci[2 * a][2 * m + 1] += k.uv;
        b.Kci[2 * a + 1][2 * m] += k.vu;
        b.Kci[2 * a + 1][2 * m + 1] += k.vv;
      }
      for (std::size_t l = 0; l < 2; ++l) {
        const PairBlock k = pair_block(D, w, mg.Nx[l], mg.Ny[l], mg.Nx[m], mg.Ny[m]);
        b.Kii[2 * l][2 * m] += k.uu;
        b.Kii[2 * l][2 * m + 1] += k.uv;
        b.Kii[2 * l + 1][2 * m] += k.vu;
        b.Kii[2 * l + 1][2 * m + 1] += k.vv;
      }
    }
  }
  return b;
}

// Kii = L L' in place (the lower triangle), then X := inverse(L) X for the columns of X.
void cholesky4(double A[4][4]) {
  for (int j = 0; j < 4; ++j) {
    double d = A[j][j];
    for (int k = 0; k < j; ++k) d -= A[j][k] * A[j][k];
    A[j][j] = std::sqrt(d);
    for (int i = j + 1; i < 4; ++i) {
      double v = A[i][j];
      for (int k = 0; k < j; ++k) v -= A[i][k] * A[j][k];
      A[i][j] = v / A[j][j];
    }
  }
}

void forward4(const double L[4][4], double x[4]) {
  for (int i = 0; i < 4; ++i) {
    for (int k = 0; k < i; ++k) x[i] -= L[i][k] * x[k];
    x[i] /= L[i][i];
  }
}

}  // namespace

ModeGradient qm6_mode_gradient(const PlaneJacobian& J0, const PlaneJacobian& J, double r,
                               double s) {
  // d(1-r^2)/dr = -2r, d(1-s^2)/ds = -2s; by J0, times det J0 / det J.
  const double Pr[2] = {-2.0 * r, 0.0};
  const double Ps[2] = {0.0, -2.0 * s};
  ModeGradient g{};
  for (std::size_t m = 0; m < 2; ++m) {
    g.Nx[m] = (J0.ys * Pr[m] - J0.yr * Ps[m]) / J.det;
    g.Ny[m] = (J0.xr * Ps[m] - J0.xs * Pr[m]) / J.det;
  }
  return g;
}

void VIER4(const ElementCoordinates& XE, double t, double E, double nu) {
  // The bilinear part, then minus Kci inverse(Kii) Kci' = X'X with X = inverse(L) Kci'.
  isoparametric_stiffness(SHAPE, XE, t, E, nu);
  Qm6Blocks b = qm6_blocks(XE, t, E, nu);
  cholesky4(b.Kii);
  double X[8][4];
  for (std::size_t r = 0; r < 8; ++r) {
    for (std::size_t m = 0; m < 4; ++m) X[r][m] = b.Kci[r][m];
    forward4(b.Kii, X[r]);
  }
  auto& K = M.ElementStiffness;
  for (int c = 1; c <= 8; ++c) {
    for (int r = 1; r <= c; ++r) {
      const auto i = static_cast<std::size_t>(r - 1), j = static_cast<std::size_t>(c - 1);
      K(r, c) -= X[i][0] * X[j][0] + X[i][1] * X[j][1] + X[i][2] * X[j][2] + X[i][3] * X[j][3];
    }
  }
}

std::array<double, 4> qm6_modes(const ElementCoordinates& XE, double E, double nu,
                                const std::array<double, 2 * MAX_SHAPE_NODES>& ue) {
  // Kii alpha = -Kci' ue, the thickness cancelling.
  Qm6Blocks b = qm6_blocks(XE, 1.0, E, nu);
  double alpha[4] = {};
  for (std::size_t m = 0; m < 4; ++m)
    for (std::size_t r = 0; r < 8; ++r) alpha[m] -= b.Kci[r][m] * ue[r];
  cholesky4(b.Kii);
  forward4(b.Kii, alpha);
  // Back: L' alpha = y.
  for (int i = 3; i >= 0; --i) {
    for (int k = i + 1; k < 4; ++k) alpha[i] -= b.Kii[k][i] * alpha[k];
    alpha[i] /= b.Kii[i][i];
  }
  return {alpha[0], alpha[1], alpha[2], alpha[3]};
}
