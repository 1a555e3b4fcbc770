#pragma once
// A uniform grid over the x/z plane for finding which of many boxes lie under a point without
// trying every box: boxes go into every cell they overlap, a point looks in its own cell only.
// Rebuilt every frame into storage it keeps, so a steady scene allocates nothing.
#include <cstdint>
#include <span>
#include <vector>

namespace engine::render {

class XzGrid {
public:
    struct Box {
        float minX, minZ, maxX, maxZ;
    };

    // Cells are about half the average box wide, at most kMaxCells along either axis; boxes
    // with a non-finite corner are left out.
    void Build(std::span<const Box> boxes);
    // Indices of the boxes sharing the point's cell: a superset of the boxes holding (x, z)
    // (edges included). Valid until the next Build.
    std::span<const uint32_t> Near(float x, float z) const;

    static constexpr int kMaxCells = 64;

private:
    int CellX(float x) const;
    int CellZ(float z) const;

    float minX_ = 0, minZ_ = 0, maxX_ = 0, maxZ_ = 0, cell_ = 1;
    int nx_ = 0, nz_ = 0;
    std::vector<uint32_t> start_;  // per cell, where its entries begin in items_ (one more at the end)
    std::vector<uint32_t> items_;
};

}  // namespace engine::render
