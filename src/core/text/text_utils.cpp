/*
 * Splits, replaces, compares, wraps and cleans UTF-8 text, and builds ordinals, surname forms and
 * name patterns. Work that counts or cuts by character turns the bytes into code points with
 * Decode and goes back through Encode; bytes that are not valid UTF-8 travel along in a reserved
 * range and come out unchanged. The comparison needs no decoded copy, because its cursors fold
 * code points while reading, first to base letters and then to case-folded ones. Nothing is kept
 * between calls: results are returned or written to the caller's arrays and counts, and the
 * splitters expect an array that already has its size.
 */
#include "core/text/text_utils.h"

#include "core/basic/vb.h"
#include "platform/codepage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zn {

namespace {

// UTF-8 <-> code points. A byte that is not part of valid UTF-8 becomes
// U+DC00 + byte and is written back as that byte, so no text is altered by a
// round trip.
constexpr char32_t kRawByteBase = 0xDC00;

// The code point at s[i], advancing i past it.
char32_t DecodeAt(std::string_view s, size_t& i)
{
    auto b = static_cast<unsigned char>(s[i]);
    // Number of continuation bytes the lead byte asks for: 0xC3 >> 5 is 6, so one; 0xE2 >> 4 is
    // 14, so two; 0xF0 >> 3 is 30, so three. A stray continuation byte such as 0x80 gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // The mask keeps the lead byte's payload bits: 0x1F for one extra byte, 0x0F for two, 0x07 for
    // three.
    char32_t cp = extra <= 0 ? b : b & (0x3F >> extra);
    // The last continuation byte must lie inside the text, otherwise the loop below would read
    // past its end.
    bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size() + (extra == 0 ? 1 : 0);
    for (int k = 1; ok && k <= extra; ++k) {
        auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        ok = (c & 0xC0) == 0x80;
        // Each byte adds six bits: 0xC3 0xA9 starts with 3, and 3 << 6 | 0x29 is U+00E9.
        cp = (cp << 6) | (c & 0x3F);
    }
    if (ok && extra > 0) {
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms (0xC0 0x80 would be 0 in two bytes), surrogates and values above
        // U+10FFFF. Refusing surrogates also keeps real characters out of the raw byte range.
        ok = cp >= kMin[extra] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
    }
    // Only one byte is consumed on failure, so a valid character right after a broken one is still
    // found.
    if (!ok) {
        ++i;
        return kRawByteBase + b;
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

std::u32string Decode(std::string_view s)
{
    std::u32string out;
    // Each code point takes at least one byte, so the byte count is enough room.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();)
        out += DecodeAt(s, i);
    return out;
}

std::string Encode(std::u32string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (char32_t cp : s) {
        // This test must come first: U+DC80 to U+DCFF would otherwise be written as three bytes
        // and the original byte would be lost.
        if (cp >= kRawByteBase + 0x80 && cp <= kRawByteBase + 0xFF) {
            out += static_cast<char>(cp - kRawByteBase);
        } else if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            // U+20AC, for example, becomes E2 82 AC.
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// Returns the type it is given: trimming a string_view yields a view into the caller's text,
// trimming a string yields a copy. A text of blanks only gives an empty result.
template <class S> S TrimLeft(S s)
{
    size_t first = 0;
    while (first < s.size() && s[first] == ' ')
        ++first;
    return s.substr(first);
}

template <class S> S TrimRight(S s)
{
    size_t end = s.size();
    while (end > 0 && s[end - 1] == ' ')
        --end;
    return s.substr(0, end);
}

template <class S> S Trim(S s)
{
    return TrimRight(TrimLeft(s));
}

std::int16_t ToInt16(size_t n)
{
    return static_cast<std::int16_t>(std::min<size_t>(n, std::numeric_limits<std::int16_t>::max()));
}

// Highest subscript a split may use, capped so that a count equal to it fits Int16. An array with
// subscript 0 alone has no room for a word and throws.
size_t LastSubscript(const std::vector<std::string>& words)
{
    if (words.size() < 2)
        throw VbError(VbError::SubscriptOutOfRange);
    return std::min<size_t>(words.size() - 1, std::numeric_limits<std::int16_t>::max());
}

// Scans with three states: inside a word, inside quotes, between words. With quotes on and
// separators " ,", the text a, "b c",d stores a at i = 1, opens the quote at 3, stores b c at 7
// and starts d at 9, which is stored after the loop; count is 3.
void SplitImpl(std::string_view text, std::vector<std::string>& words, std::int16_t& count,
               std::string_view separators, bool quotes)
{
    const size_t last = LastSubscript(words);
    const std::u32string t = Decode(Trim(text));
    const std::u32string seps = Decode(separators);
    enum class State { InWord, InQuotes, Between };
    State state = State::InWord;
    size_t start = 0;
    // The loop starts at position 1, so a quote at position 0 has to be recognised here.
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
        std::string word = TrimLeft(Encode(std::u32string_view(t).substr(start, end - start)));
        // The array is full: with size 3, "a b c" split at blanks puts b at subscript 2, drops c
        // and leaves count 2.
        if (n >= last) {
            words[last] = std::move(word);
            n = last;
            return false;
        }
        words[n++] = std::move(word);
        return true;
    };
    for (size_t i = 1; i < t.size() && !stopped; ++i) {
        char32_t c = t[i];
        bool isSeparator = seps.find(c) != std::u32string::npos;
        // Inside quotes separators are plain text; only the closing quote ends the word.
        if (state == State::InQuotes) {
            if (c == U'"') {
                stopped = !store(i);
                state = State::Between;
                endedByStore = true;
            }
        } else if (isSeparator) {
            // In a run of separators only the first finds a word to store, so the run counts as
            // one.
            if (state == State::InWord) {
                stopped = !store(i);
                state = State::Between;
                endedByStore = true;
            }
        } else if (state == State::Between) {
            endedByStore = false;
            // A quote in the middle of a word never reaches this test and stays an ordinary
            // character.
            bool opensQuote = quotes && c == U'"';
            state = opensQuote ? State::InQuotes : State::InWord;
            start = opensQuote ? i + 1 : i;
        }
    }
    // The last word has no separator after it and is stored here, blank or not; an empty text
    // therefore gives count 1 and an empty word.
    if (!stopped) {
        if (state != State::Between)
            words[n] = TrimLeft(Encode(std::u32string_view(t).substr(std::min(start, t.size()))));
        else if (endedByStore && n > 1)
            --n; // the text ended with a separator or closing quote: no word follows
    }
    count = static_cast<std::int16_t>(n);
}

// Dictionary folding of one code point: primary letters without case or
// accent (up to two, for ligatures) and the case-folded code point.
struct Folded {
    char32_t primary[2];
    int primaryCount;
    // Drops case but keeps the accent: U+00C9 and U+00E9 both give U+00E9, while a plain e gives
    // e.
    char32_t secondary;
};

// Gives the two keys of the comparison. U+00C9 has index 9 in the table, which holds e, so its
// primary is e and its secondary U+00E9.
Folded Fold(char32_t c)
{
    // Base letters of U+00C0..U+00FF; '*' marks a character kept as it is,
    // '1' and '2' the ligatures ae and ss.
    static constexpr std::string_view kLatin1 = "aaaaaa1ceeeeiiiidnooooo*ouuuuy*2"
                                                "aaaaaa1ceeeeiiiidnooooo*ouuuuy*y";
    Folded f{{c, 0}, 1, c};
    if (c >= U'A' && c <= U'Z') {
        f.primary[0] = f.secondary = c + 32;
    } else if (c >= 0xC0 && c <= 0xFF) {
        char base = kLatin1[c - 0xC0];
        // Capitals lie 32 below their small letters here. U+00D7, the multiplication sign, has no
        // case, and U+00DF is already small.
        f.secondary = (c <= 0xDE && c != 0xD7) ? c + 32 : c;
        if (base == '1' || base == '2') {
            f.primary[0] = base == '1' ? U'a' : U's';
            f.primary[1] = base == '1' ? U'e' : U's';
            f.primaryCount = 2;
        } else {
            // A character marked '*' uses its case-folded form as primary, so U+00DE and U+00FE
            // still match each other.
            f.primary[0] = base == '*' ? f.secondary : static_cast<char32_t>(base);
        }
    } else {
        // These letters lie outside the table, so their keys are spelled out. Any other character
        // keeps its own code for both keys, which means it sorts by code point and its case
        // counts.
        switch (c) {
        case 0x160:
        case 0x161:
            f = {{U's', 0}, 1, 0x161};
            break;
        case 0x17D:
        case 0x17E:
            f = {{U'z', 0}, 1, 0x17E};
            break;
        case 0x152:
        case 0x153:
            f = {{U'o', U'e'}, 2, 0x153};
            break;
        case 0x178:
            f = {{U'y', 0}, 1, 0xFF};
            break;
        case 0x192:
            f = {{U'f', 0}, 1, 0x192};
            break;
        default:
            break;
        }
    }
    return f;
}

// Walks a UTF-8 text one primary letter at a time without allocating.
class PrimaryCursor {
  public:
    explicit PrimaryCursor(std::string_view s) : s_(s) {}
    // Next primary letter, or -1 at the end.
    long Next()
    {
        // The second letter of a ligature goes out before more text is read: U+00E6 yields a, then
        // e. Zero can mark "nothing pending" because the second letters are never 0.
        if (pending_ != 0) {
            long c = static_cast<long>(pending_);
            pending_ = 0;
            return c;
        }
        if (pos_ >= s_.size())
            return -1;
        Folded f = Fold(NextCodePoint());
        if (f.primaryCount == 2)
            pending_ = f.primary[1];
        return static_cast<long>(f.primary[0]);
    }
    // Gives one key per character and ignores pending_, so a cursor should be used for one kind of
    // pass only.
    long NextSecondary()
    {
        if (pos_ >= s_.size())
            return -1;
        return static_cast<long>(Fold(NextCodePoint()).secondary);
    }

  private:
    // DecodeAt moves pos_ forward by at least one byte, which is what ends the walks.
    char32_t NextCodePoint() { return DecodeAt(s_, pos_); }
    std::string_view s_;
    size_t pos_ = 0;
    char32_t pending_ = 0;
};

int Sign(long d)
{
    return d < 0 ? -1 : d > 0 ? 1 : 0;
}

} // namespace

// Counts code points, not bytes; a byte that is not valid UTF-8 counts as one.
std::size_t TextLength(std::string_view text)
{
    return Decode(text).size();
}

int CompareTextNoCase(std::string_view a, std::string_view b)
{
    PrimaryCursor pa(a), pb(b);
    for (;;) {
        // The end value -1 is below any letter, so a text sorts before its own extensions: "ab"
        // comes before "abc".
        long ca = pa.Next(), cb = pb.Next();
        if (ca != cb)
            return Sign(ca - cb);
        if (ca < 0)
            break;
    }
    // Reached only when all base letters agree. Fresh cursors start again from the front, and the
    // first accent that differs decides: "ete" comes before "été", since e is below U+00E9.
    PrimaryCursor sa(a), sb(b);
    for (;;) {
        long ca = sa.NextSecondary(), cb = sb.NextSecondary();
        if (ca != cb)
            return Sign(ca - cb);
        if (ca < 0)
            return 0;
    }
}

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
    // An empty text is answered before the array is checked, so it cannot throw.
    if (text.empty()) {
        count = 0;
        return;
    }
    const size_t last = LastSubscript(fields);
    size_t n = 0;
    size_t pos = 0;
    for (;;) {
        size_t end = text.find(delimiter, pos);
        // Subscript 0 is skipped because n is raised before use. Neighbouring delimiters give an
        // empty field here.
        fields[++n] =
            std::string(text.substr(pos, end == std::string_view::npos ? end : end - pos));
        // Stops at the last subscript, at the end of the text, or at a delimiter that closes the
        // text and so starts no further field.
        if (n >= last || end == std::string_view::npos || end + 1 >= text.size())
            break;
        pos = end + 1;
    }
    count = static_cast<std::int16_t>(n);
}

std::string ReplaceAll(std::string_view search, std::string_view replacement, std::string_view text)
{
    // find matches an empty search everywhere without advancing pos, so the loop would never
    // finish.
    if (search.empty())
        return std::string(text);
    std::string out;
    size_t pos = 0;
    for (;;) {
        size_t found = text.find(search, pos);
        if (found == std::string_view::npos)
            break;
        out.append(text.substr(pos, found - pos));
        out.append(replacement);
        pos = found + search.size();
    }
    out.append(text.substr(pos));
    return out;
}

std::string FillTextPlaceholders(std::string_view text, std::span<const std::string> values)
{
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        size_t bestEnd = 0;
        size_t bestValue = 0;
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            size_t k = 0;
            // Keeps the longest number within the list: with twelve values "%12" is the twelfth,
            // with three it is the first followed by "2".
            for (size_t j = i + 1; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j) {
                k = k * 10 + static_cast<size_t>(text[j] - '0');
                if (k > values.size())
                    break;
                bestEnd = j + 1;
                bestValue = k;
            }
        }
        if (bestEnd != 0) {
            // An inserted value is not scanned, so a "%2" inside it stays literal.
            out += values[bestValue - 1];
            i = bestEnd;
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::string FillTextPlaceholders(std::string_view text, std::initializer_list<std::string> values)
{
    return FillTextPlaceholders(text, std::span<const std::string>(values.begin(), values.size()));
}

std::string ResolveBracketChoices(std::string_view text, std::uint8_t first, std::uint8_t second)
{
    std::string s(text);
    size_t pos = 0;
    for (;;) {
        size_t open = s.find('[', pos);
        size_t close = s.find(']', pos);
        if (open == std::string::npos || close == std::string::npos || open > close)
            break;
        std::vector<std::string> parts;
        std::string_view inner = std::string_view(s).substr(open + 1, close - open - 1);
        for (size_t start = 0;;) {
            size_t slash = inner.find('/', start);
            parts.emplace_back(
                inner.substr(start, slash == std::string_view::npos ? slash : slash - start));
            if (slash == std::string_view::npos)
                break;
            start = slash + 1;
        }
        if (parts.size() >= 3) {
            // Only the exact text "1" selects the first flag; " 1" with a blank selects the
            // second.
            std::uint8_t flag = parts[2] == "1" ? first : second;
            const std::string& chosen = flag == 1 ? parts[1] : parts[0];
            std::string bracket = s.substr(open, close - open + 1);
            // Equal brackets elsewhere are resolved in the same step. Leaving pos unchanged is
            // fine because this bracket is gone.
            s = ReplaceAll(bracket, chosen, s);
        } else {
            // The bracket has too few parts and stays, so the search must move past it to make
            // progress.
            pos = close + 1;
        }
    }
    return s;
}

std::string OrdinalText(double number)
{
    double whole = Fix(number);
    // Converting NaN, an infinity or a value beyond the range of long long is undefined in C++, so
    // such numbers count as 0 and give "0th".
    long long n =
        std::isfinite(whole) && std::fabs(whole) < 9e18 ? static_cast<long long>(whole) : 0;
    const char* suffix = "th";
    if (n >= 0 && !(n >= 11 && n <= 20)) {
        switch (n % 10) {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }
    return std::to_string(n) + suffix;
}

// A text for which Val throws a VbError is treated as 0 and gives "0th".
std::string OrdinalText(std::string_view text)
{
    double value = 0.0;
    try {
        value = Val(text);
    } catch (const VbError&) {
        value = 0.0;
    }
    return OrdinalText(value);
}

// Moves the last word to the front: "first middle last" becomes "last, first middle". A single
// word comes back trimmed and without a comma.
std::string SurnameFirst(std::string_view name)
{
    // Trimming first ensures that the last blank has a word behind it.
    std::string_view t = Trim(name);
    size_t blank = t.rfind(' ');
    if (blank == std::string_view::npos)
        return std::string(t);
    return std::string(t.substr(blank + 1)) + ", " + std::string(t.substr(0, blank));
}

std::string SurnameOf(std::string_view name)
{
    std::string_view t = Trim(name);
    // Searching from 1 ignores a hyphen at the very start, which would leave nothing in front of
    // it. For "given one-two" the text is cut to "given one" and the result is "one".
    size_t dash = t.find('-', 1);
    // Blanks before the hyphen must go too: from "given last - other" the cut leaves "given last
    // ", and its final blank would make the surname empty.
    if (dash != std::string_view::npos)
        t = TrimRight(t.substr(0, dash));
    size_t blank = t.rfind(' ');
    return std::string(blank == std::string_view::npos ? t : t.substr(blank + 1));
}

std::string StripAtNull(std::string_view text)
{
    return std::string(Trim(text.substr(0, text.find('\0'))));
}

std::int16_t LongestStringLength(std::span<const std::string> texts)
{
    // Lengths are in characters. An empty list gives 0.
    size_t longest = 0;
    for (const std::string& t : texts)
        longest = std::max(longest, TextLength(t));
    return ToInt16(longest);
}

void CopyStringArray(std::span<const std::string> source, std::vector<std::string>& destination)
{
    // Only grows: a longer destination keeps its elements beyond the source.
    if (destination.size() < source.size())
        destination.resize(source.size());
    std::copy(source.begin(), source.end(), destination.begin());
}

void AddUniqueString(std::string_view text, std::int16_t& count, std::vector<std::string>& texts,
                     bool skipDuplicates)
{
    if (skipDuplicates) {
        // count names the last used subscript, so count + 1 entries are searched, but never beyond
        // the vector's real size. A match leaves both count and texts untouched.
        size_t end = std::min(texts.size(), static_cast<size_t>(std::max<int>(count, -1) + 1));
        for (size_t i = 0; i < end; ++i) {
            if (texts[i] == text)
                return;
        }
    }
    // Makes the new entry the last element; with count -1 the size becomes 1 and the text goes to
    // subscript 0.
    texts.resize(static_cast<size_t>(std::max<int>(count, -1) + 2));
    ++count;
    texts[static_cast<size_t>(count)] = std::string(text);
}

std::int16_t FindLastOf(std::string_view text, std::string_view search)
{
    if (search.empty())
        return 0;
    // Positions are counted in characters, so an accented letter before the match adds one, not
    // two.
    std::u32string t = Decode(text);
    size_t found = t.rfind(Decode(search));
    return found == std::u32string::npos ? 0 : ToInt16(found + 1);
}

std::string SimplifyAnsiLetters(std::string_view text)
{
    std::string out;
    for (char c : Utf8ToCp1252(text)) {
        // The case values are byte codes above 127, which a signed char would hold as negative
        // numbers.
        switch (static_cast<unsigned char>(c)) {
        case 131:
            out += 'f';
            break;
        case 138:
            out += 'S';
            break;
        case 140:
            out += "OE";
            break;
        case 154:
            out += 's';
            break;
        case 156:
            out += "oe";
            break;
        case 159:
            out += 'Y';
            break;
        default:
            out += c;
            break;
        }
    }
    return Cp1252ToUtf8(out);
}

std::string GlyphsToPlainText(std::string_view glyphText,
                              const std::function<std::string(std::uint8_t)>& glyphToText)
{
    std::string out;
    for (char c : glyphText) {
        auto code = static_cast<std::uint8_t>(c);
        // Codes below 128 are copied without asking glyphToText.
        if (code >= 128)
            out += glyphToText(code);
        else
            out += c;
    }
    return out;
}

std::string AsciiOnlyText(std::string_view text)
{
    std::string out;
    for (char c : Utf8ToCp1252(text)) {
        auto code = static_cast<unsigned char>(c);
        if (code <= 32)
            out += ' ';
        else if (code <= 127)
            out += c;
    }
    // Control codes have become blanks by now, so a tab or line break at either end is trimmed as
    // well.
    return std::string(Trim(std::string_view(out)));
}

bool IsDigitsOnly(std::string_view text)
{
    std::string_view t = Trim(text);
    // all_of is true for an empty range, so an empty or blank text counts as digits only.
    return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Breaks at the last blank within the width: "ab cd ef" at width 6 finds the blank at index 5 and
// gives "ab cd" and "ef". Lines are joined by CR LF, with none after the last.
std::string WrapTextLines(std::string_view text, std::int16_t width)
{
    // A width below 1 is taken as 1, so that w - 1 cannot wrap and each round removes at least one
    // character.
    const size_t w = static_cast<size_t>(std::max<int>(width, 1));
    std::u32string rest = Trim(Decode(text));
    std::string out;
    while (rest.size() > w) {
        size_t blank = rest.rfind(U' ', w - 1);
        std::u32string line;
        if (blank != std::u32string::npos) {
            line = Trim(rest.substr(0, blank));
            rest = rest.substr(blank + 1);
        } else {
            // A stretch without a blank is cut hard at the width.
            line = rest.substr(0, w);
            rest = rest.substr(w);
        }
        // Without a blank at the front, the next break is at index 1 or later and no empty line
        // can arise.
        rest = TrimLeft(rest);
        out += Encode(line) + "\r\n";
    }
    return out + Encode(Trim(rest));
}

std::string PadTextLeft(std::string_view text, std::int16_t width)
{
    size_t length = TextLength(text);
    // The sign is tested before the cast, since a negative width would become a huge size. A text
    // that is already wide enough is returned whole, not cut.
    if (width <= 0 || length >= static_cast<size_t>(width))
        return std::string(text);
    return std::string(static_cast<size_t>(width) - length, ' ') + std::string(text);
}

// Cuts or pads on the right to exactly width characters: at width 3 "abcd" gives "abc" and "a"
// gives "a" with two blanks. A negative width gives an empty text.
std::string FixTextWidth(std::string_view text, std::int16_t width)
{
    const size_t w = static_cast<size_t>(std::max<int>(width, 0));
    // Cutting decoded characters never splits a multi-byte one.
    std::u32string t = Decode(text);
    t.resize(w, U' ');
    return Encode(t);
}

// Builds a pattern from at most the first three characters, widening letters that are easily
// confused into a set: "Berlin" gives "B[aeiouy]r*". An empty name gives "*".
std::string FuzzyNamePattern(std::string_view placeName)
{
    std::u32string name = Decode(placeName);
    std::string out;
    for (size_t i = 0; i < name.size() && i < 3; ++i) {
        // Only small letters are widened; capitals and accented letters are copied as they are.
        switch (name[i]) {
        case U'a':
        case U'e':
        case U'i':
        case U'o':
        case U'u':
        case U'y':
            out += "[aeiouy]";
            break;
        case U'c':
        case U'k':
            out += "[ck]";
            break;
        case U'n':
        case U'm':
            out += "[nm]";
            break;
        case U'j':
        case U'g':
            out += "[jg]";
            break;
        default:
            out += Encode(name.substr(i, 1));
            break;
        }
    }
    return out + "*";
}

} // namespace zn
