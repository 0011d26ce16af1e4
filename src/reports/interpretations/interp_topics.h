// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zn {

// The current interpretation topic, shared by the Interpretations window and
// the interpretation reports. Zero items become 1 when a topic is made, and a
// second chart of 0 becomes the first.
struct InterpTopicItems {
    std::int16_t InterpChart1 = 0; // chart slot 1..114
    std::int16_t InterpChart2 = 0; // 0: the first; a two-chart topic when they differ
    std::int16_t InterpPoint = 0, InterpPoint2 = 0, InterpPoint3 = 0;
    std::int16_t InterpPointPosition = 0; // FindPointSlot of InterpPoint
    std::int16_t InterpHouse = 0;         // 1..12
    std::int16_t InterpSign = 0;          // 1..12
    double InterpLongitude = 0;           // degrees
    std::int16_t InterpRay = 0;           // 1..7
    std::int16_t InterpAspect = 0;        // program aspect number (a file aspect for type 18)
    std::int16_t InterpLunarPhase = 0;    // 1..8
    std::int16_t InterpEmphasis = 0;      // 0 Definition, 1 Weak, 2 Strong
    std::int16_t InterpRulerScheme = 1;   // rulership system 1..RulershipSystemCount
    std::int16_t InterpSelectionKind = 0; // 0 none .. 7 introduction
    // One-chart aspect lists name only points numbered above InterpPoint.
    bool InterpSubsequentOnly = false;
};
extern InterpTopicItems InterpTopic;
void ResetInterpTopic();

// Info types of the Interpretations window (InterpInfoType), 1..22.
enum InterpInfoTypeCode : int {
    iiIntroduction = 1,
    iiDegree = 2,
    iiDecanate = 3,
    iiSign = 4,
    iiElement = 5,
    iiMode = 6,
    iiHouse = 7,
    iiQuadrant = 8,
    iiHemisphere = 9,
    iiAspect = 10,
    iiRay = 11,
    iiLunarPhase = 12,
    iiSignOnCusp = 13,
    iiChartPoint = 14,
    iiPointInHouseSign = 15,
    iiPointRulingHouse = 16,
    iiDispositor = 17,
    iiPointAspects = 18,
    iiPointRays = 19,
    iiMidpoint = 20,
    iiPointToMidpoint = 21,
    iiMidpointToPoint = 22,
};
constexpr int kInterpInfoTypeCount = 22;
// The captions of the info-type menu, 1..22 (element 0 empty).
const char* InterpInfoTypeCaption(int infoType);

// How a topic is made: in chart mode (the window's "ModeChart") the
// placements and balances of the chart, else the general texts; shown in the
// window (plain text, format tags removed) or written into a report (rich
// text when rtf, escaped, tags converted).
struct InterpTopicOptions {
    bool chartMode = false;
    bool shown = false;
    bool rtf = false;
    // Parallels in declination use the true obliquity ("UseTrueObliquity").
    bool useTrueObliquity = false;
    // The folder of the user's own point texts ("User Files/Interpretations/
    // ExtraInterps/" under the system data folder), ending in "/".
    std::string extraInterpFolder;
    // The own name of an extra ring point at a position beyond the chart's
    // regular points (the chart window's extra ring); empty when unknown.
    std::function<std::string(int slot, int position)> extraPointName;
};

struct InterpTopicResult {
    std::string title;
    std::string text;
};

// The topic of InterpInfoType for InterpTopic. The interpretation file must
// be open (OpenInterpFile). Changes the zero items to 1, InterpRay for ray
// topics, and InterpPoint2 during an aspect list (set back after it).
InterpTopicResult InterpTopicText(const InterpTopicOptions& options);

// The topic as the window shows it: a failure inside becomes the text
// "Error: " + its description.
InterpTopicResult InterpTopicForWindow(const InterpTopicOptions& options);

// The topic in report form: the title in capitals and bold, CR LF, the text,
// CR LF, with every line break a paragraph break in rich text.
std::string GenerateInterpTopic(const InterpTopicOptions& options);

// The user's own text for a point: folder + name (trailing blanks and digits
// cut) + ".txt", its lines joined without separators, then CR LF CR LF;
// empty when there is no such file.
std::string ExtraInterpText(const std::string& name, const std::string& folder);

} // namespace zn
