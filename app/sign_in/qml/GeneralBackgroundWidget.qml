// The sign-in screen's backdrop: the illustration strip along the bottom (1920 wide while the window is
// narrower, so a narrow window cuts the pictures at its edges), the logo row, then the content.
import QtQuick
import Korvella.Design

Rectangle {
    id: root
    objectName: "generalBackground"
    default property alias content: holder.data
    readonly property string themeSuffix: Theme.dark ? "Dark" : "Light"
    color: Theme.tokens.colors.background01
    clip: true

    // The columns of a picture `length` wide at `at` in the strip that the window shows, widened to whole
    // 64-pixel steps so that a resize decodes it again only now and then; empty when none shows.
    function shownColumns(at, length, stripX, windowWidth) {
        const first = Math.max(0, -(stripX + at))
        const last = Math.min(length, windowWidth - (stripX + at))
        if (last <= first) return {from: 0, width: 0}
        const from = Math.floor(first / 64) * 64
        return {from: from, width: Math.min(length, Math.ceil(last / 64) * 64) - from}
    }

    // One picture at its full place in the strip; only the columns the window shows are decoded and held (a
    // cut 1920-wide strip holds half its pixels or less).
    component Picture: Item {
        id: picture
        property url source
        readonly property var shown: root.shownColumns(x, width, strip.x, root.width)
        height: 334
        Image {
            x: picture.shown.from
            width: picture.shown.width
            height: picture.height
            visible: width > 0
            source: visible ? picture.source : ""
            sourceSize: Qt.size(picture.width, picture.height)
            sourceClipRect: Qt.rect(picture.shown.from, 0, picture.shown.width, picture.height)
        }
    }

    Item {
        id: strip
        objectName: "backgroundStrip"
        width: Math.max(1920, root.width)
        height: 334
        x: (root.width - width) / 2
        anchors.bottom: parent.bottom
        Picture {
            objectName: "backgroundLeft"
            width: 816
            source: "assets/svg/Login_bj_left_" + root.themeSuffix + ".svg"
        }
        Picture {
            objectName: "backgroundRight"
            x: strip.width - width
            width: 665
            source: "assets/svg/Login_bj_right_" + root.themeSuffix + ".svg"
        }
    }
    LogoTopWidget { x: 16; y: 32 }
    Item { id: holder; anchors.fill: parent }
}
