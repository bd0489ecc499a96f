/*
 * Builds and refreshes the simulated meter faces from a fixed table of layouts: one layout for a
 * group that is not stereo, and one per arrangement for a stereo group. Each paintUpdate picks a
 * layout with currentLayout. It then lets build create a frame, display and needles for every face
 * place still empty, configures the needles in table order, and renders each face's picture
 * through its display. build appends needles in the same face-then-needle order that paintUpdate
 * walks, so entries are matched only by their position in m_needles. When the layout changes,
 * removeFaces clears all four lists together.
 */
#include "instrumentview/movingcoilview.h"

#include "instrument/movingcoilinstrument.h"
#include "instrumentview/movingcoildisplay.h"
#include "instrumentview/movingcoilframe.h"
#include "instrumentview/movingcoilneedle.h"

#include <QColor>
#include <QPainter>

#include <iterator>

namespace {

// The colours a needle or read-out of a face takes: the type's pair (A, B),
// the single needle's colour (K), or a fixed one.
enum class Hue { A, B, K, Red, Green, White, Yellow };

// Where a face lies in the view's rectangle.
enum class Area { Whole, LeftHalf, RightHalf, TopHalf, BottomHalf };

// The face's centre text: none, the sum/difference mode, or that mode
// except for the L/R type.
enum class Caption { None, Text, TextUnlessLr };

// A value index of -1 stands for the type's first read-out index.
const int firstIndex = -1;

// value is the read-out index given to the needle at creation and again in configure. color is
// resolved by hueColor, and slot is passed to configure as a float.
struct NeedleEntry
{
    int value;
    Hue color;
    int slot;
};

// place keys m_frames and m_frameDisplays, area picks the face's rectangle, and only the first
// needleCount needle entries are used. The lamps, indexBase, colours and caption go to the
// display's update on every pass.
struct FaceEntry
{
    MovingCoilView::FramePlace place;
    Area area;
    NeedleEntry needles[2];
    int needleCount;
    bool lampA;
    bool lampB;
    int indexBase;
    Hue colorA;
    Hue colorB;
    Caption caption;
};

// A, B and K return the colours the caller derived for the current type and VU state. Any enum
// value outside the switch falls back to k.
QColor hueColor(Hue hue, const QColor &a, const QColor &b, const QColor &k)
{
    switch (hue) {
    case Hue::A:
        return a;
    case Hue::B:
        return b;
    case Hue::K:
        return k;
    case Hue::Red:
        return QColor(192, 24, 24);
    case Hue::Green:
        return QColor(0, 192, 0);
    case Hue::White:
        return QColor(240, 240, 240);
    case Hue::Yellow:
        return QColor(240, 240, 0);
    }
    return k;
}

// The halves use integer division. For example, w = 101 gives a left half of width 50 at x and a
// right half of width 50 at x + 50, so the last column is covered by neither half.
QRect areaRect(Area area, int x, int y, int w, int h)
{
    switch (area) {
    case Area::LeftHalf:
        return QRect(x, y, w / 2, h);
    case Area::RightHalf:
        return QRect(x + w / 2, y, w / 2, h);
    case Area::TopHalf:
        return QRect(x, y, w, h / 2);
    case Area::BottomHalf:
        return QRect(x, y + h / 2, w, h / 2);
    default:
        return QRect(x, y, w, h);
    }
}

} // namespace

// Only faces[0..faceCount) are read. faceCount is 1 or 2 in every table entry.
struct MovingCoilView::Layout
{
    FaceEntry faces[2];
    int faceCount;
};

namespace {

using V = MovingCoilView;

// A group that is not stereo: one face, one needle.
const V::Layout singleLayout = {
    {{V::TopFrame, Area::Whole, {{0, Hue::K, 0}}, 1, true, false, 0, Hue::K, Hue::K,
      Caption::None}},
    1};

// The faces of each arrangement (Dual, Dual+M/S horizontal and vertical,
// Stereo horizontal and vertical).
const V::Layout arrangementLayouts[] = {
    {{{V::TopFrame, Area::Whole, {{1, Hue::B, 1}, {0, Hue::A, 0}}, 2, true, true, firstIndex,
       Hue::A, Hue::B, Caption::TextUnlessLr}},
     1},
    {{{V::LeftFrame, Area::LeftHalf, {{1, Hue::Green, 1}, {0, Hue::Red, 0}}, 2, true, true, 0,
       Hue::Red, Hue::Green, Caption::None},
      {V::RightFrame, Area::RightHalf, {{2, Hue::White, 0}, {3, Hue::Yellow, 0}}, 2, true, true,
       2, Hue::White, Hue::Yellow, Caption::Text}},
     2},
    {{{V::TopFrame, Area::TopHalf, {{1, Hue::Green, 1}, {0, Hue::Red, 0}}, 2, true, true, 0,
       Hue::Red, Hue::Green, Caption::None},
      {V::BottomFrame, Area::BottomHalf, {{2, Hue::White, 0}, {3, Hue::Yellow, 0}}, 2, true,
       true, 2, Hue::White, Hue::Yellow, Caption::Text}},
     2},
    {{{V::LeftFrame, Area::LeftHalf, {{0, Hue::A, 0}}, 1, true, false, firstIndex, Hue::A,
       Hue::B, Caption::TextUnlessLr},
      {V::RightFrame, Area::RightHalf, {{1, Hue::B, 0}}, 1, false, true, firstIndex, Hue::A,
       Hue::B, Caption::TextUnlessLr}},
     2},
    {{{V::TopFrame, Area::TopHalf, {{0, Hue::A, 0}}, 1, true, false, firstIndex, Hue::A, Hue::B,
       Caption::TextUnlessLr},
      {V::BottomFrame, Area::BottomHalf, {{1, Hue::B, 0}}, 1, false, true, firstIndex, Hue::A,
       Hue::B, Caption::TextUnlessLr}},
     2},
};

} // namespace

// No faces exist yet; the first paintUpdate builds them.
MovingCoilView::MovingCoilView(int x, int y, int width, int height,
                               MovingCoilInstrument *instrument)
    : InstrumentView(x, y, width, height, instrument)
    , m_movingCoilInstrument(instrument)
{
}

// The frames, displays and needles are children: the widget tree deletes
// them; the lists only refer to them.
MovingCoilView::~MovingCoilView() = default;

bool MovingCoilView::isTooSmall()
{
    return InstrumentView::isTooSmall();
}

// A missing or non-stereo instrument gives the single layout. An arrangement value below 1 or at
// or past the table's five entries falls back to the entry MovingCoilArrangementDual indexes.
const MovingCoilView::Layout &MovingCoilView::currentLayout() const
{
    if (!m_movingCoilInstrument || !m_movingCoilInstrument->isStereo())
        return singleLayout;
    const int arrangement = m_movingCoilInstrument->MovingCoilArrangement.getValue();
    if (arrangement < 1 || arrangement >= int(std::size(arrangementLayouts)))
        return arrangementLayouts[MovingCoilArrangementDual];
    return arrangementLayouts[arrangement];
}

// Only frames are removed as children. Clearing every lookup lets build treat all places as empty
// again.
void MovingCoilView::removeFaces()
{
    for (MovingCoilFrame *&frame : m_frames) {
        if (frame)
            removeChild(frame);
        frame = nullptr;
    }
    m_frameDisplays.fill(nullptr);
    m_displays.clear();
    m_needles.clear();
}

// Layouts are compared by address, which works because every layout is one of the static tables
// above.
void MovingCoilView::build(const Layout &layout)
{
    // Arrangement, mode and channel mode stay while a view lives; should
    // they change, the faces are made anew for the new layout.
    if (m_builtLayout && m_builtLayout != &layout)
        removeFaces();
    m_builtLayout = &layout;
    for (int i = 0; i < layout.faceCount; ++i) {
        const FaceEntry &face = layout.faces[i];
        // A place that already holds a frame is skipped, so repeated calls with the same layout
        // create nothing and the needle list keeps its order.
        if (m_frames[face.place])
            continue;
        const QRect rect = areaRect(face.area, m_x0, m_y0, m_width, m_height);
        auto *frame = new MovingCoilFrame(m_movingCoilInstrument, rect.x(), rect.y(),
                                          rect.width(), rect.height(), this);
        auto *display = new MovingCoilDisplay(frame, m_movingCoilInstrument);
        m_frames[face.place] = frame;
        m_frameDisplays[face.place] = display;
        m_displays.push_back(display);
        // Needles start white; paintUpdate sets their real colour and value on every pass.
        for (int n = 0; n < face.needleCount; ++n)
            m_needles.push_back(new MovingCoilNeedle(this, display, m_movingCoilInstrument,
                                                     Qt::white, face.needles[n].value));
    }
}

void MovingCoilView::paintUpdate()
{
    InstrumentView::paintUpdate();
    if (!m_movingCoilInstrument)
        return;
    MovingCoilInstrument &instrument = *m_movingCoilInstrument;
    const QString text = instrument.SumDiffMode.getDisplayValue();
    const bool lr = instrument.MovingCoilType.getValue() == MovingCoilTypeLR;
    const bool vu = instrument.isVu();
    // The L/R type uses the red and green pair, other types use white and yellow. VU then forces
    // A, B and K to black.
    QColor a = lr ? QColor(192, 24, 24) : QColor(240, 240, 240);
    QColor b = lr ? QColor(0, 192, 0) : QColor(240, 240, 0);
    // The first read-out index substituted for firstIndex: 0 for L/R, otherwise 2.
    const int first = lr ? 0 : 2;
    if (vu)
        a = b = Qt::black;
    const QColor k = vu ? QColor(Qt::black) : QColor(240, 240, 240);

    const Layout &layout = currentLayout();
    build(layout);
    // Walks m_needles in the order build appended them. The bound stops early if fewer needles
    // exist than the table lists.
    size_t needle = 0;
    for (int i = 0; i < layout.faceCount; ++i) {
        const FaceEntry &face = layout.faces[i];
        for (int n = 0; n < face.needleCount && needle < m_needles.size(); ++n, ++needle) {
            const NeedleEntry &entry = face.needles[n];
            m_needles[needle]->configure(hueColor(entry.color, a, b, k), entry.value,
                                         float(entry.slot));
        }
    }
    for (int i = 0; i < layout.faceCount; ++i) {
        const FaceEntry &face = layout.faces[i];
        MovingCoilFrame *frame = m_frames[face.place];
        // The display draws with this painter between startBackgroundImage and
        // finishBackgroundImage, so the two calls must stay paired around update.
        QPainter *painter = frame->startBackgroundImage();
        // For example, a Dual face (TextUnlessLr) on the L/R type gets an empty caption, while the
        // right face of Dual+M/S (Text) always shows the sum/difference mode.
        const QString caption = face.caption == Caption::Text
                                        || (face.caption == Caption::TextUnlessLr && !lr)
                                    ? text
                                    : QString();
        m_frameDisplays[face.place]->update(
            painter, face.lampA, face.lampB, face.indexBase == firstIndex ? first : face.indexBase,
            hueColor(face.colorA, a, b, k), hueColor(face.colorB, a, b, k), caption);
        frame->finishBackgroundImage();
    }
}

// Clears the remembered state of every display and needle of the current faces.
void MovingCoilView::resetMemory()
{
    for (MovingCoilDisplay *display : m_displays)
        display->resetMemory();
    for (MovingCoilNeedle *needle : m_needles)
        needle->resetMemory();
}
