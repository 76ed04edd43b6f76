#pragma once
// The largest drawing the DWG benchmarks build bit by bit: 200,000 lines and
// 100,000 circles in model space, in the codes of a chosen release.

#include "cad/dwg/DwgRelease.h"
#include "tests/cad/dwg/DwgFileBuilder.h"

#include <cstdint>
#include <vector>

inline constexpr int kLargeDwgLines = 200000;
inline constexpr int kLargeDwgCircles = 100000;

inline std::vector<std::uint8_t> largeDwgDrawing(cad::dwg::Release release) {
    std::vector<dwgtest::Object> objects;
    objects.reserve(kLargeDwgLines + kLargeDwgCircles);
    std::uint64_t handle = 0x100;
    for (int i = 0; i < kLargeDwgLines; ++i)
        objects.push_back(dwgtest::line(handle++, i * 0.5, i * 0.25, i * 0.5 + 3, 7.5));
    for (int i = 0; i < kLargeDwgCircles; ++i) {
        dwgtest::Object circle;
        circle.type = 0x12;
        circle.handle = handle++;
        circle.fields.point3(i, -i * 0.5, 0).bd(1 + i % 17).b(true).b(true);
        objects.push_back(std::move(circle));
    }
    return release == cad::dwg::Release::R2000 ? dwgtest::dwgFile(objects)
                                               : dwgtest::dwgFilePaged(objects, release);
}
