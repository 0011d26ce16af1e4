// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/text/split.h"

#include <algorithm>
#include <limits>

#include "core/basic/vb.h"
#include "core/text/trim.h"
#include "core/text/utf8_text.h"

namespace zn {

namespace {

// Caps instead of wrapping: 40000 becomes 32767, where a plain cast would turn negative.
std::int16_t ToInt16(size_t n)
{
    return static_cast<std::int16_t>(std::min<size_t>(n, std::numeric_limits<std::int16_t>::max()));
}

// Highest subscript a split may write. The cap of 32767 keeps it, and so the count taken from it,
// within Int16; a vector of size 2 gives 1.
size_t LastSubscript(const std::vector<std::string>& words)
{
    if (words.size() < 2)
        throw VbError(VbError::SubscriptOutOfRange);
    return std::min<size_t>(words.size() - 1, std::numeric_limits<std::int16_t>::max());
}

// Runs a three-state scan over the characters and stores a word when its end is met. With
// separators " ," the text "a, b" stores a at i = 1, passes the blank at i = 2, starts a word at i
// = 3 and stores b after the loop, so count is 2.
void SplitImpl(std::string_view text, std::vector<std::string>& words, std::int16_t& count,
               std::string_view separators, bool quotes)
{
    const size_t last = LastSubscript(words);
    // Matching on decoded characters lets a separator beyond ASCII match as a whole, not by its
    // single bytes.
    const std::u32string t = DecodeUtf8(TrimBlanks(text));
    const std::u32string seps = DecodeUtf8(separators);
    enum class State { InWord, InQuotes, Between };
    State state = State::InWord;
    size_t start = 0;
    if (quotes && !t.empty() && t[0] == U'"') {
        state = State::InQuotes;
        start = 1;
    }
    size_t n = 1;
    bool stopped = false;
    bool endedByStore = false;
    // Stores the word ending before `end`; false when the last subscript was
    // used and the scan has to stop.
    auto store = [&](size_t end) {
        // Leading blanks get this far when the blank is not a separator: "a, b" split at the comma
        // alone cuts out " b" and stores "b". Trailing blanks stay.
        std::string word =
            TrimLeadingBlanks(EncodeUtf8(std::u32string_view(t).substr(start, end - start)));
        if (n >= last) {
            words[last] = std::move(word);
            n = last;
            return false;
        }
        words[n++] = std::move(word);
        return true;
    };
    // Position 0 already belongs to the first word or is its opening quote, so a leading separator
    // is never tested: ",a" split at the comma is one word.
    for (size_t i = 1; i < t.size() && !stopped; ++i) {
        char32_t c = t[i];
        bool isSeparator = seps.find(c) != std::u32string::npos;
        if (state == State::InQuotes) {
            if (c == U'"') {
                stopped = !store(i);
                state = State::Between;
                endedByStore = true;
            }
        } else if (isSeparator) {
            if (state == State::InWord) {
                stopped = !store(i);
                state = State::Between;
                endedByStore = true;
            }
        } else if (state == State::Between) {
            endedByStore = false;
            // A later quoted part can open only here, between words; start then skips the quote
            // itself.
            bool opensQuote = quotes && c == U'"';
            state = opensQuote ? State::InQuotes : State::InWord;
            start = opensQuote ? i + 1 : i;
        }
    }
    // Without a stop n is at most last, so words[n] is in range. A quote that is never closed runs
    // to the end of the text.
    if (!stopped) {
        if (state != State::Between)
            words[n] = TrimLeadingBlanks(
                EncodeUtf8(std::u32string_view(t).substr(std::min(start, t.size()))));
        else if (endedByStore && n > 1)
            --n; // the text ended with a separator or closing quote: no word follows
    }
    count = static_cast<std::int16_t>(n);
}

} // namespace

void SplitWords(std::string_view text, std::vector<std::string>& words, std::int16_t& count,
                std::string_view separators)
{
    SplitImpl(text, words, count, separators, false);
}

void SplitQuotedWords(std::string_view text, std::vector<std::string>& words, std::int16_t& count,
                      std::string_view separators)
{
    SplitImpl(text, words, count, separators, true);
}

void SplitAtDelimiter(std::string_view text, std::vector<std::string>& fields, std::int16_t& count,
                      char delimiter)
{
    // Returning before the size check means an empty text does not throw, even for an array
    // without subscript 1.
    if (text.empty()) {
        count = 0;
        return;
    }
    const size_t last = LastSubscript(fields);
    size_t n = 0;
    size_t pos = 0;
    for (;;) {
        size_t end = text.find(delimiter, pos);
        fields[++n] =
            std::string(text.substr(pos, end == std::string_view::npos ? end : end - pos));
        // The third test ends the scan at a closing delimiter: in "a|b|" the second one is at 3,
        // and 3 + 1 reaches the size 4.
        if (n >= last || end == std::string_view::npos || end + 1 >= text.size())
            break;
        pos = end + 1;
    }
    count = static_cast<std::int16_t>(n);
}

std::int16_t LongestStringLength(std::span<const std::string> texts)
{
    size_t longest = 0;
    for (const std::string& t : texts)
        longest = std::max(longest, TextLength(t));
    return ToInt16(longest);
}

// Never shrinks the destination: elements past the end of the source keep their old values.
void CopyStringArray(std::span<const std::string> source, std::vector<std::string>& destination)
{
    if (destination.size() < source.size())
        destination.resize(source.size());
    std::copy(source.begin(), source.end(), destination.begin());
}

void AddUniqueString(std::string_view text, std::int16_t& count, std::vector<std::string>& texts,
                     bool skipDuplicates)
{
    if (skipDuplicates) {
        // count is the last used subscript, not a number of entries: 2 means subscripts 0 to 2, so
        // used is 3, and -1 means none.
        const int used = std::max<int>(count, -1) + 1;
        size_t end = std::min(texts.size(), static_cast<size_t>(used));
        for (size_t i = 0; i < end; ++i) {
            if (texts[i] == text)
                return;
        }
    }
    // The new text goes to count + 1, which needs a size of count + 2. With count 2 a vector of
    // ten is cut to four, so entries beyond the new one are lost.
    const int size = std::max<int>(count, -1) + 2;
    texts.resize(static_cast<size_t>(size));
    ++count;
    texts[static_cast<size_t>(count)] = std::string(text);
}

} // namespace zn
