#ifndef INSTRUMENTVIEW_BARGRAPHICSINFO_H
#define INSTRUMENTVIEW_BARGRAPHICSINFO_H

#include <cstdint>

class MeterScale;

// Everything that decides the look of one pre-rendered bar picture: its
// size and layout in video memory, colours, zones, fill length, design and
// scale ticks. Bars whose records are equal share one picture.
struct BarGraphicsInfo
{
    const MeterScale *m_scale = nullptr; // ticks; none when null
    int m_pitch = 0;                     // picture layout in page orientation
    int m_rows = 0;
    int m_width = 0;                     // logical size of the bar
    int m_height = 0;
    uint16_t m_backgroundColor = 0;
    uint16_t m_normalColor = 0;
    uint16_t m_operationColor = 0;
    uint16_t m_overColor = 0;
    int m_orientation = 0; // 0 fills upwards, 1 fills to the right
    int m_fillLength = 0;
    int m_normalEnd = 0;
    int m_normalStart = 0;
    int m_operationEnd = 0;
    int m_operationStart = 0;
    int m_overEnd = 0;
    int m_overStart = 0;
    bool m_segmented = false;
    bool m_classic = false;
    int m_segmentPitch = 0;
    int m_marker = 0; // distance of a marker segment from the full-scale end; 0 none

    bool isHorizontal() const { return m_orientation == 1; }
    int barLength() const { return isHorizontal() ? m_width : m_height; }
};

bool operator==(const BarGraphicsInfo &a, const BarGraphicsInfo &b);
inline bool operator!=(const BarGraphicsInfo &a, const BarGraphicsInfo &b)
{
    return !(a == b);
}

#endif
