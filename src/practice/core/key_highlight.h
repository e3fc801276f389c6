#pragma once
// The on-screen keyboard of a practice screen: its key images, the highlighted key of the
// next character ("mychar" + key index) and the marks of wrongly pressed keys.
#include <QHash>
#include <QList>
#include <QPixmap>

class Image_Control;

class Key_Highlight {
public:
    // The key images, indexed by key image number; missing entries may be nullptr.
    void Bind(const QList<Image_Control *> &images);
    // Clears the key that was highlighted and highlights this one (No_Key: none).
    void Show(int key_image);
    // Clears the highlighted key's picture.
    void Clear();
    // Clears every key image (highlight and wrong-key marks).
    void Clear_All();
    // Marks a wrongly pressed key with the image list's wrong-key picture.
    void Show_Wrong(int key_image);
    int Highlighted() const { return highlighted; }
    Image_Control *Image(int key_image) const;

private:
    QList<Image_Control *> images;
    int highlighted = -88;
    // Highlight pictures already drawn at their key's size: a keystroke need not decode one.
    QHash<int, QPixmap> drawn;
};
