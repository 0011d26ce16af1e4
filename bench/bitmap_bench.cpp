// SPDX-License-Identifier: AGPL-3.0-or-later
// The chart window's drop shadow and the resampling under it, on a picture
// of a chart window's size: the background made transparent, a shadow of
// matrix 1 (the window's choice) and of the default 3.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <memory>

#include "pages/bitmap/alpha_dib_section.h"
#include "pages/bitmap/shadow_creator.h"

namespace {

std::shared_ptr<zn::cAlphaDibSection> ChartPicture(int side)
{
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setPen(QPen(Qt::black, 2));
    p.drawEllipse(10, 10, side - 20, side - 20);
    p.drawLine(0, side / 2, side, side / 2);
    p.end();
    auto dib = std::make_shared<zn::cAlphaDibSection>();
    dib->CreateFromPicture(picture);
    return dib;
}

void BM_AlphaResampleHalf(benchmark::State& state)
{
    const auto source = ChartPicture(static_cast<int>(state.range(0)));
    source->SetColourTransparent(zn::kWhite, 255, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(source->AlphaResample(source->Width() * 2 / 3));
}
BENCHMARK(BM_AlphaResampleHalf)->Arg(600)->Unit(benchmark::kMillisecond);

void BM_DropShadow(benchmark::State& state)
{
    const auto source = ChartPicture(600);
    zn::cDIBShadowCreator maker;
    maker.SetDibSource(source);
    maker.SetTransparentColor(zn::kWhite);
    maker.SetOffsetX(2);
    maker.SetOffsetY(2);
    maker.SetOpacity(32);
    maker.SetMatrixSize(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(maker.CreateShadow());
}
BENCHMARK(BM_DropShadow)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
