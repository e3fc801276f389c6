/*
 * Shows at most one highlighted key among the bound key images and paints wrong-key marks over
 * keys. Each key's highlight picture is kept by index once it has loaded, so later Show calls
 * reuse it. Bind resets the highlight and that store, so it comes before any Show; Clear and
 * Show_Wrong both drop the highlight index.
 */
#include "practice/core/key_highlight.h"

#include "platform/controls.h"
#include "platform/picture_library.h"
#include "practice/core/key_table.h"

#include <QPainter>

namespace {
// The image list's picture for a wrongly pressed key.
constexpr int Wrong_Key_Picture = 10;
} // namespace

void Key_Highlight::Bind(const QList<Image_Control *> &key_images)
{
    images = key_images;
    highlighted = No_Key;
    drawn.clear();
}

Image_Control *Key_Highlight::Image(int key_image) const
{
    // Any index outside the list, No_Key included, gives nullptr, so every caller may pass No_Key.
    return key_image >= 0 && key_image < images.size() ? images.at(key_image) : nullptr;
}

void Key_Highlight::Clear()
{
    if (Image_Control *image = Image(highlighted))
        image->Clear_Picture();
    highlighted = No_Key;
}

void Key_Highlight::Show(int key_image)
{
    Image_Control *image = Image(key_image);
    // Returns early only while the picture is still there; a key cleared by other code is drawn
    // again.
    if (key_image == highlighted && image && image->Has_Picture())
        return;
    Clear();
    if (!image)
        return;
    QPixmap picture = drawn.value(key_image);
    // A stored picture of another size, because the image was resized, is loaded again.
    if (picture.isNull() || picture.size() != image->size()) {
        Load_Picture_To_Image(image, QStringLiteral("mychar") + QString::number(key_image));
        if (image->Has_Picture())
            drawn.insert(key_image, image->Picture());
    } else {
        image->Set_Picture(picture);
    }
    highlighted = key_image;
}

void Key_Highlight::Clear_All()
{
    for (Image_Control *image : std::as_const(images))
        if (image && image->Has_Picture())
            image->Clear_Picture();
    highlighted = No_Key;
}

void Key_Highlight::Show_Wrong(int key_image)
{
    Image_Control *image = Image(key_image);
    if (!image)
        return;
    // The key image keeps its size; the picture is drawn at its top-left corner.
    const QPixmap picture = ImageList_Switch_Picture(Wrong_Key_Picture, Picture_Ratio_For(image));
    if (picture.isNull())
        image->Clear_Picture();
    else
        image->Set_Picture(Picture_For_Control(image, picture));
    // Dropping the highlight index makes the next Show of this key replace the mark instead of
    // returning early.
    if (key_image == highlighted)
        highlighted = No_Key;
}
