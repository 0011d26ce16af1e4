// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/search/condition_expression.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace zn {
namespace {

constexpr std::int16_t T = -1;
constexpr std::int16_t F = 0;
constexpr std::int16_t AND = -1;
constexpr std::int16_t OR = 0;

std::int16_t Eval(std::vector<std::int16_t> truths, std::vector<std::int16_t> marks,
                  std::vector<std::int16_t> joiners)
{
    truths.insert(truths.begin(), 0);
    marks.insert(marks.begin(), 0);
    joiners.insert(joiners.begin(), 0);
    const int last = static_cast<int>(truths.size()) - 1;
    return EvaluateConditionExpression(truths, marks, joiners, 1, last);
}

TEST(ConditionExpression, ExamplesReadLeftToRightWithBracketsFirst)
{
    // A OR B AND C = (A OR B) AND C, not A OR (B AND C).
    EXPECT_EQ(Eval({T, F, F}, {0, 0, 0}, {0, OR, AND}), F);
    // marks (A +1, B -1): (A OR B) AND C.
    EXPECT_EQ(Eval({T, F, T}, {1, -1, 0}, {0, OR, AND}), T);
    // A OR B OR (C AND D).
    EXPECT_EQ(Eval({F, F, T, T}, {0, 0, 1, -1}, {0, OR, OR, AND}), T);
    EXPECT_EQ(Eval({F, F, T, F}, {0, 0, 1, -1}, {0, OR, OR, AND}), F);
    // ((A OR B) AND C) OR D with marks (A +2, B -1, C -1).
    EXPECT_EQ(Eval({T, F, F, T}, {2, -1, -1, 0}, {0, OR, AND, OR}), T);
    EXPECT_EQ(Eval({T, F, F, F}, {2, -1, -1, 0}, {0, OR, AND, OR}), F);
    // ((A AND B) OR C) AND D.
    EXPECT_EQ(Eval({F, F, T, T}, {0, 0, 0, 0}, {0, AND, OR, AND}), T);
    EXPECT_EQ(Eval({T}, {0}, {0}), T);
    EXPECT_EQ(Eval({F}, {0}, {0}), F);
    // A joiner outside -1..1 makes its step false.
    EXPECT_EQ(Eval({T, T}, {0, 0}, {0, 7}), F);
    EXPECT_EQ(Eval({T, T, T}, {0, 0, 0}, {0, 7, OR}), T);
}

TEST(ConditionExpression, UnbalancedMarksAndBadBoundsGiveNoMatch)
{
    EXPECT_EQ(Eval({T, T}, {-1, 0}, {0, AND}), F);
    EXPECT_EQ(Eval({T, T}, {1, 1}, {0, AND}), F);
    std::vector<std::int16_t> a = {0, T}, b = {0, 0}, c = {0, 0};
    EXPECT_EQ(EvaluateConditionExpression(a, b, c, 1, 5), F);
    EXPECT_EQ(EvaluateConditionExpression(a, b, c, 0, 1), F);
}

// A small recursive-descent reader of the same expressions: a group is a
// run of items joined left to right; an item opens its brackets before it
// and closes them after it.
struct Reference {
    const std::vector<int>& truths;
    const std::vector<int>& joiners;
    std::vector<int> opens, closes;
    size_t pos = 0;

    static int Join(int a, int b, int j)
    {
        switch (j) {
        case -1:
            return a & b;
        case 0:
            return a | b;
        case 1:
            return a ^ b;
        default:
            return 0;
        }
    }
    // Reads a sequence from pos until `depth` brackets close; returns its value.
    int Sequence(int& pendingClose)
    {
        int v = Item(pendingClose);
        while (pendingClose == 0 && pos < truths.size()) {
            const int j = joiners[pos];
            int inner = 0;
            v = Join(v, Item(inner), j);
            pendingClose = inner;
        }
        if (pendingClose > 0)
            --pendingClose;
        return v;
    }
    int Item(int& close)
    {
        if (opens[pos] > 0) {
            --opens[pos];
            int inner = 0;
            const int v = Sequence(inner);
            close = inner;
            return v;
        }
        close = closes[pos];
        return truths[pos++];
    }
};

// Every bracket placement over n conditions: each condition opens 0..n-1 and
// closes 0..n-1, kept when the marks balance, never both on one condition,
// and no group of a single condition.
void Placements(int n, std::vector<int>& marks, int k, const std::function<void()>& each)
{
    if (k == n) {
        int depth = 0;
        for (int i = 0; i < n; ++i) {
            depth += marks[i] > 0 ? marks[i] : 0;
            depth += marks[i] < 0 ? marks[i] : 0;
            if (depth < 0)
                return;
        }
        if (depth == 0)
            each();
        return;
    }
    for (int m = -(n - 1); m <= n - 1; ++m) {
        marks[k] = m;
        Placements(n, marks, k + 1, each);
    }
}

bool Balanced(const std::vector<int>& marks)
{
    // A bracket opened and closed on the same condition is not expressible;
    // a condition that opens must be followed by one that closes later.
    std::vector<int> stack;
    for (size_t i = 0; i < marks.size(); ++i) {
        for (int o = 0; o < marks[i]; ++o)
            stack.push_back(static_cast<int>(i));
        for (int c = 0; c < -marks[i]; ++c) {
            if (stack.empty() || stack.back() == static_cast<int>(i))
                return false;
            stack.pop_back();
        }
    }
    return stack.empty();
}

TEST(ConditionExpression, AgreesWithAReferenceReaderOverAllSmallExpressions)
{
    const int joinerValues[] = {-1, 0, 1, 7};
    int compared = 0;
    for (int n = 1; n <= 4; ++n) {
        std::vector<int> marks(static_cast<size_t>(n));
        Placements(n, marks, 0, [&] {
            if (!Balanced(marks))
                return;
            const int joinerCombos = 1 << (2 * (n - 1));
            for (int jc = 0; jc < joinerCombos; ++jc) {
                std::vector<int> joiners(static_cast<size_t>(n), 0);
                for (int i = 1; i < n; ++i)
                    joiners[static_cast<size_t>(i)] = joinerValues[(jc >> (2 * (i - 1))) & 3];
                for (int tc = 0; tc < (1 << n); ++tc) {
                    std::vector<int> truths(static_cast<size_t>(n));
                    for (int i = 0; i < n; ++i)
                        truths[static_cast<size_t>(i)] = (tc >> i) & 1 ? -1 : 0;
                    Reference ref{truths, joiners, {}, {}};
                    for (int m : marks) {
                        ref.opens.push_back(m > 0 ? m : 0);
                        ref.closes.push_back(m < 0 ? -m : 0);
                    }
                    int close = 0;
                    const int expected = ref.Sequence(close);
                    std::vector<std::int16_t> t(1), mk(1), j(1);
                    for (int i = 0; i < n; ++i) {
                        t.push_back(static_cast<std::int16_t>(truths[static_cast<size_t>(i)]));
                        mk.push_back(static_cast<std::int16_t>(marks[static_cast<size_t>(i)]));
                        j.push_back(static_cast<std::int16_t>(joiners[static_cast<size_t>(i)]));
                    }
                    ASSERT_EQ(EvaluateConditionExpression(t, mk, j, 1, n), expected)
                        << "n " << n << " joiners " << jc << " truths " << tc;
                    ++compared;
                }
            }
        });
    }
    EXPECT_GT(compared, 0);
}

} // namespace
} // namespace zn
