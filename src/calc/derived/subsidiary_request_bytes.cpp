// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/derived/subsidiary_request_bytes.h"

#include "core/records/aligned_chart_details.h"
#include "platform/record_io.h"

namespace zn {

namespace {

// Packs a subsidiary request into a byte record of fixed length and unpacks it again. Fields sit
// at fixed offsets, with Seek stepping over the gaps, so a change to an offset or the field order
// in one function must be made in the other too. Only this many reserved bytes travel; the rest of
// the array is zero after decoding.
constexpr std::size_t kReservedBytesKept = 30;

} // namespace

std::string EncodeTaskSubsidiaryRequest(const SubsidiaryRequestRecord& r)
{
    RecordWriter out;
    out.Byte(r.ChartClass);
    out.Byte(r.ChartType);
    out.Seek(4);
    out.RawBytes(EncodeAlignedChartDetails(r.Details));
    out.Int16(r.Relocate);
    out.Byte(r.ProgressionDayType);
    out.Byte(r.ParamA);
    out.Byte(r.ParamB);
    out.Byte(r.OptionFlags);
    out.Byte(r.ParamC);
    out.Seek(136);
    out.Double(r.Rate);
    out.RawBytes(
        std::string_view(reinterpret_cast<const char*>(r.Reserved.data()), kReservedBytesKept));
    // The rate ends at byte 144 and the 30 reserved bytes at 174, so this skips two bytes.
    out.Seek(176);
    out.Single(r.LunarPhaseValue);
    out.Byte(r.Occurrence);
    out.Byte(r.Alternative);
    out.Seek(184);
    out.Double(r.TargetPosition);
    out.Byte(r.NumberOfReturns);
    out.Seek(kTaskSubsidiaryRequestBytes);
    return out.Take();
}

SubsidiaryRequestRecord DecodeTaskSubsidiaryRequest(std::string_view bytes)
{
    SubsidiaryRequestRecord r;
    // A record that is too short yields a default request rather than a partly filled one.
    if (bytes.size() < static_cast<std::size_t>(kTaskSubsidiaryRequestBytes))
        return r;
    RecordReader in(bytes);
    r.ChartClass = in.Byte();
    r.ChartType = in.Byte();
    r.Details = DecodeAlignedChartDetails(bytes.substr(4, kAlignedChartDetailsBytes));
    // The details were cut from the view directly, which did not move the reader. The encoder
    // writes Relocate straight after them, so they must fill bytes 4 to 127.
    in.Seek(128);
    r.Relocate = in.Int16();
    r.ProgressionDayType = in.Byte();
    r.ParamA = in.Byte();
    r.ParamB = in.Byte();
    r.OptionFlags = in.Byte();
    r.ParamC = in.Byte();
    in.Seek(136);
    r.Rate = in.Double();
    const std::string reserved = in.RawBytes(kReservedBytesKept);
    for (std::size_t i = 0; i < kReservedBytesKept; ++i)
        r.Reserved[i] = static_cast<std::uint8_t>(reserved[i]);
    in.Seek(176);
    r.LunarPhaseValue = in.Single();
    r.Occurrence = in.Byte();
    r.Alternative = in.Byte();
    in.Seek(184);
    r.TargetPosition = in.Double();
    r.NumberOfReturns = in.Byte();
    return r;
}

} // namespace zn
