// "Original image" under the editor's media: pictures go up in original quality only when the user ticks it.
// Shown only while the media hold a picture.
import QtQuick
import Korvella.Components

OriginalImageToggle {
    id: toggle
    objectName: "circleOriginalQuality"
    required property QtObject editor
    visible: editor.mediaList.some(m => String(m.contentType).indexOf("image/") === 0)
    height: visible ? implicitHeight : 0
    picker: QtObject {
        id: choice
        property bool isOriginal: false
        onIsOriginalChanged: if (toggle.editor.selectOriginal !== isOriginal) toggle.editor.selectOriginal = isOriginal
    }
    // Follows the editor also after the toggle has written the choice (a restored draft, a reopened edit).
    Binding { target: choice; property: "isOriginal"; value: toggle.editor.selectOriginal }
}
