// One picture or video poster of a media block, with its upload indicator while the message is sending.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Im

Item {
    id: cell
    property imMedia media
    property var message
    property string heroPrefix
    // The corners of the media block this cell holds, as AppImage corner flags.
    property int corners: 0
    signal open(int index)
    signal cancel(int index)
    readonly property bool known: media.isImage || media.isVideo
    // The tag the gallery's hero flight matches, for images of a copy with a prefix.
    readonly property string heroTag: heroPrefix !== "" && media.isImage ? heroPrefix + media.id : ""
    objectName: "mediaCell" + media.index
    PhotoHero.tag: heroTag
    // An encrypted conversation's picture shows its deciphered copy only, never the cipher the address holds.
    readonly property bool enciphered: media.encrypted && media.file === ""
    property string plainFile: ""
    function decipher() {
        plainFile = ""
        // Read from the media itself: the binding above may not have followed the change yet.
        if (media.encrypted && media.file === "") ImItems.decipherMedia(message, media.index, cell)
    }
    onMediaChanged: {
        decipher()
        updateParts()
    }
    Component.onCompleted: {
        decipher()
        updateParts()
    }

    // A bare press area rather than a feedback control: the cell has no pressed look, and a block of many cells
    // would make each one's feedback parts for nothing.
    MouseArea {
        anchors.fill: parent
        visible: cell.known
        cursorShape: Qt.PointingHandCursor
        propagateComposedEvents: true
        property bool held: false
        onPressed: held = false
        onPressAndHold: held = true
        onClicked: if (!held) cell.open(cell.media.index)
    }
    AppImage {
        objectName: "picture"
        visible: cell.known
        width: cell.width
        height: cell.height
        url: cell.enciphered || cell.media.file !== "" ? "" : cell.media.picture
        file: cell.enciphered ? cell.plainFile : cell.media.file
        cdnSize: [ImItems.cachedSize.width, ImItems.cachedSize.height]
        fit: AppImage.Cover
        radius: 8
        roundedCorners: cell.corners
    }
    // A video's play button and a sending picture's upload indicator, made only for the cells that show them: a
    // loader in every cell of every block costs the first frame of a chat for parts most cells never show.
    property Item playButton: null
    property Item progressButton: null
    function updateParts() {
        const video = media.isVideo
        if (video && !playButton) playButton = playComponent.createObject(cell) as Item
        else if (!video && playButton) { playButton.destroy(); playButton = null }
        const progress = media.showsProgress
        if (progress && !progressButton) progressButton = progressComponent.createObject(cell) as Item
        else if (!progress && progressButton) { progressButton.destroy(); progressButton = null }
    }
    Component {
        id: playComponent
        AppIconButton {
            objectName: "playButton"
            anchors.centerIn: parent
            glyph: 61894
            iconSize: 24
            padding: 4
            variant: "black60"
            tapHandler: () => cell.open(cell.media.index)
        }
    }
    Component {
        id: progressComponent
        UploadProgressButton {
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 4
            message: cell.message
            index: cell.media.index
            onCancel: cell.cancel(cell.media.index)
        }
    }
}
