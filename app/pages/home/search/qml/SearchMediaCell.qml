// One cell of the media grid: the picture or a video's first frame, a play mark on videos and the author's avatar.
// Only a self-destructing message's cell sits in the dissolve that plays when the message destroys itself: the
// others spare its parts. A tap opens the conversation at the message. Its row sets its size and reuses it.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Im

Item {
    id: cell
    required property int index
    required property string key
    required property string kind
    required property string url
    required property string authorId
    required property string messageId
    required property bool selfDestruct
    required property string localFile
    // The grid's results, asked to open a row.
    property QtObject results: null
    objectName: "searchMediaCell_" + key

    Component {
        id: face
        // The whole cell, so that the dissolve keeps the picture's margin.
        Item {
            width: cell.width
            height: cell.height
            Rectangle {
                width: cell.width - 4
                height: cell.height - 4
                x: 2; y: 2
                radius: 6
                // No clip: the picture has its corners cut, and a clip costs the renderer every frame.
                color: Theme.tokens.colors.fill03
                // A file on this device is drawn from disk (decoded at the cell's size); otherwise the address.
                AppImage {
                    id: picture
                    anchors.fill: parent
                    visible: cell.kind === "image" || cell.kind === "video"
                    file: cell.localFile
                    url: cell.localFile === "" ? cell.url : ""
                    fit: AppImage.Cover
                    radius: 6
                }
                // A local file that cannot be decoded: the missing-picture mark in its place.
                KvlIcon {
                    objectName: "searchMediaMissing"
                    visible: picture.visible && cell.localFile !== "" && picture.status === AppImage.Error
                    anchors.centerIn: parent
                    codePoint: 0xF1E2
                    size: 32
                    color: Theme.tokens.colors.fill02
                }
                Rectangle {
                    visible: cell.kind === "video"
                    anchors.centerIn: parent
                    width: 36; height: 36; radius: 18
                    color: "#80000000"
                    KvlIcon { anchors.centerIn: parent; codePoint: 61894; size: 18; color: "white" }
                }
                RealtimeAvatar {
                    visible: cell.kind !== ""
                    x: 4; y: 4
                    userId: cell.authorId
                    size: 20
                    showUserInfoOnTap: false
                    enabled: false
                }
            }
        }
    }
    Loader {
        active: !cell.selfDestruct
        sourceComponent: face
    }
    Loader {
        active: cell.selfDestruct
        width: cell.width
        sourceComponent: MessageDestructAnimation {
            objectName: "searchMediaDissolve"
            width: cell.width
            height: implicitHeight
            messageId: cell.messageId
            Loader { sourceComponent: face }
        }
    }
    TapHandler {
        cursorShape: Qt.PointingHandCursor
        onTapped: if (cell.results) cell.results.openAt(cell.index, false)
    }
}
