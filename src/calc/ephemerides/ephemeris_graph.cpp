// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/ephemerides/ephemeris_graph.h"

#include <cmath>
#include <cstdlib>

#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/values/zodiac_text.h"
#include "platform/program_state.h"

namespace zn {

// Keeps the one graph that a graphic ephemeris run leaves for redrawing, and works out where its
// tracks meet an edge or a sign boundary. The Add methods fill the mark lists one entry at a time,
// or empty a list when the reset flag is set. The free functions share no state: they take the two
// values of a step and return fractions of it or label values.
GraphState GraphicEphemerisGraph;

void ResetGraphicEphemerisGraph()
{
    GraphicEphemerisGraph = GraphState{};
}

ZN_PROGRAM_STATE_RESET(kResetCalc + 22, GraphicEphemerisGraph, ResetGraphicEphemerisGraph);

namespace {

constexpr std::size_t kMaxMarks = 32767;

// Checks the size before adding, so a list that is full stays unchanged when the overflow is
// thrown.
template <typename T> void Append(std::vector<T>& list, const T& item)
{
    if (list.size() >= kMaxMarks)
        throw VbError(VbError::Overflow);
    list.push_back(item);
}

} // namespace

// Adds directly and not through Append, so the limit on marks does not apply to track values.
void GraphState::AddGraphTrackValue(int reset, double value)
{
    if (reset) {
        TrackValues.clear();
        return;
    }
    TrackValues.push_back(value);
}

void GraphState::AddGraphWrapMark(int reset, double time, int point, double value)
{
    if (reset) {
        WrapMarks.clear();
        return;
    }
    Append(WrapMarks, GraphWrapMark{time, static_cast<std::int16_t>(point), value});
}

void GraphState::AddGraphIngressDot(int reset, double time, double boundary, int point)
{
    if (reset) {
        IngressDots.clear();
        return;
    }
    Append(IngressDots, GraphIngressDot{time, boundary, static_cast<std::int16_t>(point)});
}

void GraphState::AddGraphLunationMark(int reset, double time, double position, int kind)
{
    if (reset) {
        LunationMarks.clear();
        return;
    }
    Append(LunationMarks, GraphLunationMark{time, position, static_cast<std::uint8_t>(kind)});
}

// The start is folded into the graph and the short-way move added, so an end outside 0 to the
// modulus shows which edge was left. On a 30 degree graph 29 to 31 ends at 31 and gives (30 - 29)
// / 2 = 0.5; 31 to 29 starts at 1, ends at -1 and gives 0.5 too.
double GraphTrackWrap(double previous, double current, double modulus, int valueKind)
{
    if (modulus <= 0 || (valueKind != gvkLongitude && valueKind != gvkRightAscension))
        return -1;
    const double move = Norm180(current - previous);
    // A track that stands still crosses nothing, and the divisions below need a move other than 0.
    if (move == 0)
        return -1;
    const double start = ModReal(previous, modulus);
    const double end = start + move;
    if (end >= modulus)
        return (modulus - start) / move;
    if (end < 0)
        return -start / move;
    return -1;
}

// Signs count from 1, so the later of two neighbours less one, times 30, is the boundary between
// them in either direction.
double GraphWrapLabelValue(double previous, double current)
{
    const int a = SignOfLongitude(previous);
    const int b = SignOfLongitude(current);
    if (a == b)
        return previous;
    if (std::abs(a - b) <= 1)
        return (std::max(a, b) - 1) * 30.0;
    return 0;
}

std::vector<SignCrossing> SignCrossingsOfStep(double previous, double current)
{
    std::vector<SignCrossing> out;
    const double move = Norm180(current - previous);
    if (std::fabs(move) >= 90 || move == 0)
        return out;
    // Boundaries b with previous < b <= previous + move (forwards) or
    // previous + move < b <= previous (backwards), on the unwrapped scale.
    const double from = move > 0 ? previous : previous + move;
    const double to = move > 0 ? previous + move : previous;
    // Starting one above the floor leaves out a boundary exactly at the lower end, while the upper
    // end is included. From 359.9 to 0.3 the upper end is 360.3, so k = 12 gives 360 at fraction
    // 0.25, stored as 0.
    for (double k = std::floor(from / 30) + 1; k * 30 <= to; ++k) {
        const double boundary = k * 30;
        SignCrossing c;
        c.fraction = static_cast<float>((boundary - previous) / move);
        c.boundary = Norm360(boundary);
        out.push_back(c);
    }
    // The loop climbs in longitude even for a backward move: 61 to 29 finds 30 before 60, though
    // 60 is passed first.
    if (move < 0) {
        // Listed in the order they are reached.
        std::vector<SignCrossing> reversed(out.rbegin(), out.rend());
        out.swap(reversed);
    }
    return out;
}

} // namespace zn
