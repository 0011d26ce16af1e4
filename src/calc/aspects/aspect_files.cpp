// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/aspects/aspect_files.h"

#include <cerrno>
#include <cmath>

#include "core/basic/file_open.h"
#include "core/messages/messages.h"
#include "core/tables/resource_strings.h"
#include "core/text/path_text.h"
#include "core/values/chart_points.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/record_io.h"

namespace zn {

namespace {

// Reads aspect set files into an AspectSet and turns a set back into the bytes of such a file.
// ReadAspectFile loads the whole file, picks a layout by its first word and lets the reader for
// that layout fill the set. FinishSet then numbers the standard slots and the final two, gives
// them their glyphs and, on request, enters enabled extras in the shared ExtraAspects list.
// AspectSetBytes is the writing counterpart and depends on the same field order as the version 1
// reader.
void ReportUnreadable(const std::string& path, int err)
{
    const int number = FileErrorNumberOf(err);
    ShowMessage(path + "\r\n\r\nError " + std::to_string(number) + ": " +
                    FileErrorDescription(number),
                msg::OKOnly, GetResourceText(90, 1));
}

// The fixed sentence follows `what` directly, so `what` brings its own full stop. `tail` ends that
// sentence and must supply the last one.
void KeepPreviousMessage(const std::string& path, const std::string& what, const std::string& title,
                         const std::string& tail)
{
    ShowMessage("Aspect file " + path + " " + what +
                    " Your previous aspect selection will remain in effect until you edit this "
                    "file or select another file" +
                    tail,
                msg::Exclamation, title);
}

// Fixed-length texts compare with their padding, so trailing blanks do not count.
bool SameFixedText(std::string a, std::string b)
{
    // "Trine   " equals "Trine", and a glyph of one blank equals an empty one.
    while (!a.empty() && a.back() == ' ')
        a.pop_back();
    while (!b.empty() && b.back() == ' ')
        b.pop_back();
    return a == b;
}

// The reader moves on by the width of each field, so the order here is the file format: 49 bytes
// up to LineStyle plus 12 Doubles of 8 make the 145 of a record. WriteRecord must change in step
// with it.
AspectRecord ReadRecord(RecordReader& in)
{
    AspectRecord r;
    r.Number = in.Int16();
    r.Name = in.FixedText(20);
    r.Abbreviation = in.FixedText(4);
    r.Glyph = in.RawBytes(1);
    r.Angle = in.Double();
    r.Priority = in.Int16();
    r.Harmonic = in.Single();
    r.Enabled = in.Bool16();
    r.Colour = in.Int32();
    r.LineStyle = in.Int16();
    for (double& orb : r.Orbs)
        orb = in.Double();
    return r;
}

void WriteRecord(RecordWriter& out, const AspectRecord& r)
{
    out.Int16(r.Number);
    out.FixedText(r.Name, 20);
    out.FixedText(r.Abbreviation, 4);
    // The glyph takes exactly one byte. An empty text becomes a blank and a longer one is cut,
    // since another width would shift every field after it.
    out.RawBytes(r.Glyph.empty() ? std::string(" ") : r.Glyph.substr(0, 1));
    out.Double(r.Angle);
    out.Int16(r.Priority);
    out.Single(r.Harmonic);
    out.Bool16(r.Enabled);
    out.Int32(r.Colour);
    out.Int16(r.LineStyle);
    for (double orb : r.Orbs)
        out.Double(orb);
}

// Slots 1..26 of the headerless layout; slots beyond the file keep the
// standard values.
void ReadOldLayout(const std::string& path, const std::string& bytes, AspectSet& set)
{
    // Old records hold just the enabled flag and the orbs, so names, angles and colours must come
    // from the standard set first.
    MakeStandardAspectSet(set);
    set.Description =
        "Edit this description in the Aspect Editor - " + NameWithoutExtension(FileNameOf(path));
    for (int p = 1; p <= PointCount && p <= kPlanetOrbRatioCount; ++p)
        set.PlanetOrbRatios[p] = 1.0f;
    // Whole division drops a partial record at the end: 120 bytes give 2 records, and the
    // remaining 20 bytes are not read.
    const std::size_t records = bytes.size() / kOldAspectRecordSize;
    RecordReader in(bytes);
    for (int slot = 1; slot <= kStandardAspectCount && static_cast<std::size_t>(slot) <= records;
         ++slot) {
        in.Seek(static_cast<std::size_t>(slot - 1) * kOldAspectRecordSize);
        AspectRecord& r = set.Aspects[slot];
        r.Enabled = in.Bool16();
        for (int k = 0; k < 12; ++k) {
            // The 12 Singles run four to a column. For k = 6 the column is 2, the kind is other
            // and the phase is applying.
            const int column = k / 4 + 1;
            const OrbKind kind = (k / 2) % 2 == 0 ? okLuminary : okOther;
            const OrbPhase phase = k % 2 == 0 ? opApplying : opSeparating;
            r.Orb(phase, kind, column) = in.Single();
        }
        r.Harmonic = BaseAspectSet.Aspects[slot].Harmonic;
    }
}

// False when the file ends inside its header or records or holds fewer than
// the 26 aspects every set has: such a file is refused, not half-read.
bool ReadVersion1(const std::string& bytes, AspectSet& set)
{
    if (bytes.size() < kAspectFileHeaderSize)
        return false;
    RecordReader in(bytes);
    // The file is read into a copy, so a refusal further down leaves the caller's set untouched.
    AspectSet read = set;
    MakeStandardAspectSet(read);
    read.Version = in.Int16();
    read.Description = in.FixedText(80);
    read.OrbMode = in.Int16();
    read.UseMoieties = in.Bool16();
    read.TrueBody = in.Bool16();
    read.Unidirectional = in.Bool16();
    const int count = in.Int16();
    // The comparison with 26 comes first and also stops a negative count before it is turned into
    // an unsigned size. A count of 26 needs 92 + 26 * 145 = 3862 bytes; the ratios after the
    // records are not demanded.
    if (count < kStandardAspectCount ||
        bytes.size() <
            kAspectFileHeaderSize + static_cast<std::size_t>(count) * kAspectFileRecordSize)
        return false;
    read.Count = static_cast<std::int16_t>(count);
    // Records count from 1, so the list has one more entry than the set and entry 0 stays unused.
    read.Aspects.assign(count + 1, AspectRecord{});
    for (int i = 1; i <= count; ++i)
        read.Aspects[i] = ReadRecord(in);

    // Angles and harmonics of the standard slots are the program's own;
    // a file cannot move the trine off 120.
    for (int i = 1; i <= kStandardAspectSlots; ++i) {
        // Where the base angle is 0 the angle from the file stands; the harmonic is replaced in
        // either case.
        if (BaseAspectSet.Aspects[i].Angle > 0)
            read.Aspects[i].Angle = BaseAspectSet.Aspects[i].Angle;
        read.Aspects[i].Harmonic = BaseAspectSet.Aspects[i].Harmonic;
    }
    // Extras lie between the standard slots and the final two records, which are the parallel and
    // the contraparallel whatever the count.
    for (int i = kStandardAspectSlots + 1; i <= count - 2; ++i)
        read.Aspects[i].Harmonic = 0;
    read.Aspects[count - 1].Harmonic = BaseAspectSet.Aspects[kParallelNumber].Harmonic;
    read.Aspects[count].Harmonic = BaseAspectSet.Aspects[kContraparallelNumber].Harmonic;

    // Every ratio the file holds, also those of points beyond the current
    // count: a set written again keeps them, whatever the target held.
    for (int p = 1; p <= kPlanetOrbRatioCount && in.Remaining() >= 4; ++p)
        read.PlanetOrbRatios[p] = in.Single();
    set = std::move(read);
    return true;
}

// The glyph a standard aspect of a set just read takes.
std::string SetGlyph(int aspect)
{
    return StandardAspectGlyphsInUse() ? StandardAspectGlyph(aspect) : std::string(" ");
}

// Numbers follow from position, not from the file. Count must be at least 26, as the parallel and
// contraparallel are addressed from the end of the set.
void FinishSet(AspectSet& set, bool registerExtras)
{
    const int count = set.Count;
    for (int i = 1; i <= kStandardAspectSlots; ++i) {
        set.Aspects[i].Number = static_cast<std::int16_t>(i);
        set.Aspects[i].Glyph = SetGlyph(i);
    }
    set.Aspects[count - 1].Number = kParallelNumber;
    set.Aspects[count - 1].Glyph = SetGlyph(kParallelNumber);
    set.Aspects[count].Number = kContraparallelNumber;
    set.Aspects[count].Glyph = SetGlyph(kContraparallelNumber);
    if (!registerExtras)
        return;
    for (int i = kStandardAspectSlots + 1; i <= count - 2; ++i) {
        AspectRecord& r = set.Aspects[i];
        // A disabled extra is not registered and keeps the number it was read with.
        if (!r.Enabled)
            continue;
        // The search starts at entry 1, which leaves 0 free to mean that no match was found.
        std::size_t entry = 0;
        for (std::size_t k = 1; k < ExtraAspects.size(); ++k) {
            const AspectRecord& e = ExtraAspects[k];
            if (SameFixedText(e.Glyph, r.Glyph) && SameFixedText(e.Name, r.Name) &&
                SameFixedText(e.Abbreviation, r.Abbreviation)) {
                entry = k;
                break;
            }
        }
        if (entry == 0) {
            ExtraAspects.push_back(r);
            entry = ExtraAspects.size() - 1;
        }
        // Extras are numbered after the 26 standard aspects, so entry 3 gets number 29. Two extras
        // of a set with the same glyph, name and abbreviation share one entry and one number.
        r.Number = static_cast<std::int16_t>(kStandardAspectCount + entry);
        ExtraAspects[entry].Number = r.Number;
    }
}

} // namespace

// Records are fetched with at(), so a Count beyond the list throws instead of reading past its
// end.
std::string AspectSetBytes(const AspectSet& set)
{
    RecordWriter out;
    out.Int16(set.Version);
    out.FixedText(set.Description, 80);
    out.Int16(set.OrbMode);
    out.Bool16(set.UseMoieties);
    out.Bool16(set.TrueBody);
    out.Bool16(set.Unidirectional);
    out.Int16(set.Count);
    for (int i = 1; i <= set.Count; ++i)
        WriteRecord(out, set.Aspects.at(i));
    for (int p = 1; p <= kPlanetOrbRatioCount; ++p)
        out.Single(set.PlanetOrbRatios[p]);
    return out.Take();
}

void ReadAspectFile(const std::string& path, bool showMessages, bool registerExtras,
                    AspectSet& target, std::int16_t& result)
{
    // Set before anything can fail, so each early return below reports "not read".
    result = -1;
    if (!DataFileExists(path))
        return;
    std::string bytes;
    // Cleared first so that an old error is not reported for this file; if the read fails without
    // setting errno, EIO stands in. This message appears even when showMessages is false.
    errno = 0;
    if (!ReadWholeFile(path, bytes)) {
        ReportUnreadable(path, errno ? errno : EIO);
        return;
    }
    if (bytes.empty()) {
        if (showMessages)
            KeepPreviousMessage(path, "is empty.", "Empty File", " which is not empty.");
        // The test is on the address of the set. The current set keeps its contents, while another
        // set is refilled with something usable, yet the result remains -1.
        if (&target != &CurrentAspectSet) {
            MakeStandardAspectSet(target);
            target.PlanetOrbRatios = CurrentAspectSet.PlanetOrbRatios;
            FinishSet(target, registerExtras);
        }
        return;
    }
    if (bytes.size() < 2) {
        // Not even a version word.
        if (showMessages)
            KeepPreviousMessage(path, "is damaged.", "Damaged File", ".");
        return;
    }
    // The old layout has no version word and opens with the enabled flag of slot 1, so a first
    // word of 0 or -1 leads there and 1 leads to the version 1 reader.
    const std::int16_t first = RecordReader(bytes).Int16();
    if (first < 1) {
        ReadOldLayout(path, bytes, target);
    } else if (first == 1) {
        if (!ReadVersion1(bytes, target)) {
            if (showMessages)
                KeepPreviousMessage(path, "is damaged.", "Damaged File", ".");
            return;
        }
    } else {
        // Another version is an error whether or not the user is told: a
        // caller that trusted "read" would work from a set that was never filled.
        if (showMessages)
            KeepPreviousMessage(path, "has an invalid version number.", "Wrong Version", ".");
        return;
    }
    result = 0;
    FinishSet(target, registerExtras);
}

} // namespace zn
