/*
 * Tests image loading and the widgets built on it: the picture cache behind Image::getCachedImage,
 * scaling a picture to an Image's fixed size, how thick the frame is drawn, and the layout and
 * event forwarding of NumberedImageButton and LabeledButton. The fixture writes small real PNG
 * files into a temporary folder. It measures a frame by painting it into an off-screen image and
 * counting the coloured pixels. Captured stdout checks the message printed for a missing file.
 */
#include "menufixture.h"

#include "menubase/buttongroup.h"
#include "menubase/image.h"
#include "menubase/labeledbutton.h"
#include "menubase/menubutton.h"
#include "menubase/numberedimagebutton.h"
#include "support/tempfolder.h"

#include <QFile>
#include <QImage>
#include <QPainter>

namespace {

class ImageButtonsTest : public MenuFixture
{
protected:
    // A 4 x 2 picture, left half red, right half blue.
    QString writePicture(const std::string &name)
    {
        // Two colours let a scaled copy show that left and right were kept: at 40 x 20 each source
        // pixel becomes a 10 x 10 block, so x 0..19 is red and x 20..39 is blue.
        QImage picture(4, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        for (int y = 0; y < 2; ++y) {
            picture.setPixel(2, y, qRgb(0, 0, 255));
            picture.setPixel(3, y, qRgb(0, 0, 255));
        }
        const QString path = QString::fromStdString(m_folder.path(name));
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(picture.save(path, "PNG"));
        return path;
    }

    // Pixels coloured across the frame's left edge at half height.
    static int frameThickness(int side)
    {
        // The frame starts at 20,20, so sides up to 200 fit in 240. The scan runs along row 20 +
        // side / 2 from x = 0 up to the square's centre, so it crosses only the left edge.
        QImage image(240, 240, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        Image::drawFrame(&painter, Qt::black, false, 20, 20, side, side);
        painter.end();
        int count = 0;
        for (int x = 0; x < 20 + side / 2; ++x)
            count += image.pixelColor(x, 20 + side / 2) == QColor(Qt::black) ? 1 : 0;
        return count;
    }

    TempFolder m_folder;
};

} // namespace

TEST_F(ImageButtonsTest, PicturesAreReadOnceAndAMissingFileStaysMissing)
{
    const QString path = writePicture("icon.png");
    // The file was saved as RGB32, but the cached copy comes back as ARGB32, so loading converts
    // the format.
    const QImage first = Image::getCachedImage(path);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.format(), QImage::Format_ARGB32);
    // With the file gone, an equal result on the next call can only come from the cache.
    QFile::remove(path);
    EXPECT_EQ(Image::getCachedImage(path), first) << "the cache is never reloaded";

    const QString late = QString::fromStdString(m_folder.path("late.png"));
    // A miss prints "---- file not found: " followed by the path.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(Image::getCachedImage(late).isNull());
    EXPECT_NE(testing::internal::GetCapturedStdout().find("---- file not found: " + late.toStdString()),
              std::string::npos);
    writePicture("late.png");
    testing::internal::CaptureStdout();
    // The null result for the missing file was cached as well, and because it is served from the
    // cache the miss is not printed a second time.
    EXPECT_TRUE(Image::getCachedImage(late).isNull());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "the file exists now, the cache keeps it null";
}

TEST_F(ImageButtonsTest, AnImageIsScaledToItsFixedSizeAndFramed)
{
    // A 4 x 2 picture in a 40 x 20 Image: both axes are fixed and each is scaled by 10, so (5,10)
    // lies in the red half and (35,10) in the blue half.
    auto *image = new Image(writePicture("scaled.png"), Qt::black, false, 40, 20, m_root);
    EXPECT_TRUE(image->isHorizontalFixed());
    EXPECT_TRUE(image->isVerticalFixed());
    EXPECT_EQ(image->m_image.size(), QSize(40, 20));
    EXPECT_EQ(image->m_image.pixelColor(5, 10), QColor(Qt::red));
    EXPECT_EQ(image->m_image.pixelColor(35, 10), QColor(Qt::blue));
    // A missing picture keeps the size and paints only a frame of 0 x 0.
    testing::internal::CaptureStdout();
    // Stdout is captured here only to swallow the file-not-found message.
    Image missing(QString::fromStdString(m_folder.path("none.png")), Qt::black, false, 17, 17, nullptr);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(missing.m_image.isNull());
    EXPECT_EQ(missing.getLayoutWidth(), 17);
}

TEST_F(ImageButtonsTest, FramePenWidthGrowsWithTheSizeBetweenThreeAndSix)
{
    // (w + h) / 40: 1.0 and 3.0 give 3, 5.0 stays, 7.5 and 10 give 6.
    EXPECT_EQ(frameThickness(20), frameThickness(60));
    EXPECT_LT(frameThickness(60), frameThickness(100));
    EXPECT_LT(frameThickness(100), frameThickness(150));
    EXPECT_EQ(frameThickness(150), frameThickness(200));
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Pixel (10,20) lies on the left edge of a 20 x 20 frame at 10,10, at half its height.
    Image::drawFrame(&painter, Qt::transparent, false, 10, 10, 20, 20);
    EXPECT_EQ(image.pixelColor(10, 20), QColor(Qt::white)) << "the transparent colour draws nothing";
    Image::drawFrame(&painter, QColor(), false, 10, 10, 20, 20);
    EXPECT_NE(image.pixelColor(10, 20), QColor(Qt::white)) << "an unset colour is not transparent";
}

TEST_F(ImageButtonsTest, CompositeButtonsLayOutAndForwardTheirEvents)
{
    // The composite's label shows "12" on the left. A group to its right holds a 17 x 17 icon and
    // the button with the text, so the composite's height is 17 plus the label's two 1-pixel
    // borders.
    auto *numbered = new NumberedImageButton(writePicture("n.png"), Qt::black, true, 12, "Bar", m_root);
    numbered->setBounds(0, 0, 300, 19);
    auto *labelled = new LabeledButton("Unit", "dB", m_root);
    labelled->setBounds(0, 40, 300, 19);
    auto *group = new ButtonGroup(m_root);
    EXPECT_EQ(group->m_color, QColor(192, 192, 192));
    m_root->doLayout();
    EXPECT_EQ(dumpWidgetTree(numbered),
              "NumberedImageButton 0,0 300x19\n"
              "  LeftLabel 0,0 300x19 \"12\"\n"
              "    ExpandingSpacer 1,1 60x17\n"
              "    Group 65,1 234x17\n"
              "      Image 0,0 17x17\n"
              "      MenuButton 21,0 213x17 \"Bar\"\n");
    EXPECT_EQ(dumpWidgetTree(labelled),
              "LabeledButton 0,40 300x19 \"Unit\"\n"
              "  ExpandingSpacer 1,1 120x17\n"
              "  MenuButton 125,1 174x17 \"dB\"\n");
    EXPECT_EQ(numbered->getLayoutHeight(), 19) << "the icon's height and the label's two borders";
    numbered->addEvent(logEvent("numbered"));
    labelled->addEvent(logEvent("labelled"));
    // Tapping the inner buttons runs the events that were added to the composites, so addEvent is
    // forwarded to m_button, and the events run in tap order.
    tapWidget(numbered->m_button);
    tapWidget(labelled->m_button);
    EXPECT_EQ(m_log, (std::vector<std::string>{"numbered", "labelled"}));
}
