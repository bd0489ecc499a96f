#include "framelooppicturesfixture.h"

#include "support/referenceimage.h"

#include "menubase/colorselectionslider.h"
#include "menubase/group.h"
#include "menubase/keyboard.h"
#include "menubase/layout.h"
#include "menubase/numberslider.h"
#include "menubase/spacer.h"
#include "menubase/textfield.h"

#include <QPainter>

namespace {

// A light background standing in for the menu frame's own.
class Backdrop : public Widget
{
public:
    Backdrop() : Widget(0, 0, 480, 272, nullptr) {}
    void paint(QPainter *painter) override { painter->fillRect(0, 0, m_width, m_height, QColor(235, 235, 235)); }
};

// Menu widgets painted by the real frame loop into the menu's back buffer
// and copied into the simulated /dev/fb0, compared with reference pictures.
class PicturesTest : public FrameLoopPicturesFixture
{
protected:
    void SetUp() override
    {
        FrameLoopPicturesFixture::SetUp();
        startApplication();
        m_root = new Backdrop;
        // The detail area of a page: its content at the bottom.
        m_detail = new Group(m_root);
        m_detail->setBounds(0, 0, 480, 272);
        m_detail->setLayout(new VerticalLayout(6, 6, 6, 6));
        new ExpandingSpacer(m_detail);
    }

    void TearDown() override
    {
        menuRootWidget = nullptr;
        delete m_root;
        FrameLoopPicturesFixture::TearDown();
    }

    QImage show()
    {
        m_root->doLayout();
        menuRootWidget = m_root;
        m_app->showNewMenu(true);
        m_root->repaint();
        painterFunction();
        return pageImage(0);
    }

    Widget *m_root = nullptr;
    Group *m_detail = nullptr;
};

} // namespace

TEST_F(PicturesTest, Keyboard)
{
    auto *keyboard = new Keyboard(m_detail, "MIX 1", 15, 0);
    EXPECT_TRUE(keyboard->m_textField->m_cursorVisible);
    EXPECT_TRUE(matchesReference(show(), reference("keyboard")));
}

TEST_F(PicturesTest, NumberSlider)
{
    NumberSlider *slider = NumberSlider::create(m_detail, "Headroom", -12.0f, -20.0f, 0.0f, -9.0f, 1.0f, 21, "dB",
                                                true, true);
    EXPECT_EQ(slider->m_content->m_valueText, "-12 dB");
    EXPECT_TRUE(matchesReference(show(), reference("numberslider")));
}

TEST_F(PicturesTest, ColourSelection)
{
    InstrumentColorSelectionSlider::create(m_detail, 5, 0);
    EXPECT_TRUE(matchesReference(show(), reference("colorselection")));
}
