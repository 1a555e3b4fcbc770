/*
 * Sorts the x/z footprints of boxes into a uniform grid, so that a point needs testing against the
 * boxes of one cell only. Build picks bounds and cell size and writes box indices into items_,
 * with start_ marking each cell's slice; Near returns the slice for a point. The result holds
 * candidates, which may not contain the point, and it views items_, so the next Build invalidates
 * it.
 */
#include "internal/XzGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::render {

namespace {
bool Finite(const XzGrid::Box& b) {
    return std::isfinite(b.minX) && std::isfinite(b.minZ) && std::isfinite(b.maxX) && std::isfinite(b.maxZ);
}

// Clamped in float first: a far-off value must not overflow the conversion to int.
int ToCell(float f, int n) { return f > 0 ? int(std::min(f, float(n - 1))) : 0; }
}  // namespace

int XzGrid::CellX(float x) const { return ToCell((x - minX_) / cell_, nx_); }
int XzGrid::CellZ(float z) const { return ToCell((z - minZ_) / cell_, nz_); }

void XzGrid::Build(std::span<const Box> boxes) {
    nx_ = nz_ = 0;
    start_.clear();
    items_.clear();
    float size = 0;
    int count = 0;
    for (const Box& b : boxes) {
        if (!Finite(b)) continue;
        if (count++ == 0) minX_ = b.minX, minZ_ = b.minZ, maxX_ = b.maxX, maxZ_ = b.maxZ;
        minX_ = std::min(minX_, b.minX), minZ_ = std::min(minZ_, b.minZ);
        maxX_ = std::max(maxX_, b.maxX), maxZ_ = std::max(maxZ_, b.maxZ);
        size += std::max(b.maxX - b.minX, b.maxZ - b.minZ);
    }
    if (count == 0) return;
    float extent = std::max(maxX_ - minX_, maxZ_ - minZ_);
    // At least half the mean box size, and large enough to respect kMaxCells.
    cell_ = std::max({extent / float(kMaxCells), 0.5f * size / float(count), 1e-3f});
    // Finite bounds can still lie so far apart that their difference overflows.
    if (!std::isfinite(cell_)) cell_ = std::numeric_limits<float>::max();
    nx_ = ToCell((maxX_ - minX_) / cell_, kMaxCells) + 1;
    nz_ = ToCell((maxZ_ - minZ_) / cell_, kMaxCells) + 1;

    // Counting sort into cells: count, prefix sums, then fill.
    start_.assign(size_t(nx_) * size_t(nz_) + 1, 0);
    // A box is listed in each cell it touches.
    auto forCells = [&](const Box& b, auto&& f) {
        for (int z = CellZ(b.minZ), z1 = CellZ(b.maxZ); z <= z1; ++z)
            for (int x = CellX(b.minX), x1 = CellX(b.maxX); x <= x1; ++x) f(size_t(z) * size_t(nx_) + size_t(x));
    };
    for (const Box& b : boxes)
        if (Finite(b)) forCells(b, [&](size_t c) { ++start_[c + 1]; });
    for (size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
    items_.resize(start_.back());
    // start_[c + 1] becomes cell c's write cursor and ends at the cell's end: counts 2 and 1 go
    // from 0,2,3 to 0,0,2 and back to 0,2,3.
    for (size_t c = start_.size() - 1; c > 0; --c) start_[c] = start_[c - 1];  // fill cursors
    for (uint32_t i = 0; i < boxes.size(); ++i)
        if (Finite(boxes[i])) forCells(boxes[i], [&](size_t c) { items_[start_[c + 1]++] = i; });
}

std::span<const uint32_t> XzGrid::Near(float x, float z) const {
    // Negated so that a NaN coordinate also finds nothing.
    if (nx_ == 0 || !(x >= minX_ && x <= maxX_ && z >= minZ_ && z <= maxZ_)) return {};
    size_t c = size_t(CellZ(z)) * size_t(nx_) + size_t(CellX(x));
    return {items_.data() + start_[c], items_.data() + start_[c + 1]};
}

}  // namespace engine::render
