// One image or video poster of a rich-text document at a size from its own width and height; in chat it
// shrinks as a whole inside a narrower bubble.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im

Item {
    id: root
    property string poster
    property real mediaWidth: 0
    property real mediaHeight: 0
    property bool video: false
    property bool unconstrained: false
    property bool adaptive: true
    // The width the parent offers (the adaptive box's bound).
    property real maxWidth: 100000
    readonly property size preferred: ImItems.chatImageSize(mediaWidth, mediaHeight, unconstrained)
    readonly property size shown: ImItems.adaptiveSize(preferred, maxWidth)
    readonly property string labelKey: ImItems.aspectLabelKey(mediaWidth, mediaHeight, unconstrained, video)
    readonly property bool remote: /^https?:\/\//i.test(poster)
    implicitWidth: shown.width
    implicitHeight: shown.height
    width: implicitWidth
    height: implicitHeight

    AppImage {
        objectName: "picture"
        anchors.fill: parent
        url: root.remote ? root.poster : ""
        file: root.remote ? "" : root.poster
        cdnSize: [ImItems.cachedSize.width, ImItems.cachedSize.height]
        fit: AppImage.Cover
        radius: 12
    }
    AppIconButton {
        visible: root.video
        enabled: false
        anchors.centerIn: parent
        glyph: 61894
        iconSize: 40
        padding: 4
        variant: "black60"
    }
    Rectangle {
        objectName: "aspectLabel"
        visible: root.labelKey !== ""
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        width: labelText.implicitWidth + 16
        height: labelText.implicitHeight + 4
        radius: height / 2
        color: Theme.tokens.colors.scrimScrimBlack60
        Text {
            id: labelText
            anchors.centerIn: parent
            text: root.labelKey !== "" ? Tr[root.labelKey] : ""
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: "white"
        }
    }
}
