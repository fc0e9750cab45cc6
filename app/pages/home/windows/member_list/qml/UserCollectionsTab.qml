// The collectibles the user shows: three columns of tiles with the picture, the name and the chain.
import QtQuick
import QtQuick.Controls.Basic as Basic
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home.MemberList

Item {
    id: tab
    objectName: "userCollectionsTab"
    property string userId: ""
    readonly property alias model: nfts

    UserCollectionsModel {
        id: nfts
        userId: tab.userId
    }

    BadConnectionWidget {
        anchors.fill: parent
        visible: nfts.state === "failed"
        reload: () => nfts.reload()
    }
    LoadingIndicator2 {
        anchors.centerIn: parent
        visible: nfts.state === "loading"
        size: 32
    }
    EmptyWidget {
        objectName: "userCollectionsEmpty"
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        visible: nfts.state === "ready" && nfts.count === 0
        size: "medium"
        text: Tr.profileNoCollections
    }
    GridView {
        id: grid
        objectName: "userCollectionsGrid"
        visible: nfts.state === "ready" && nfts.count > 0
        anchors.fill: parent
        anchors.topMargin: 18
        anchors.rightMargin: 32 - 16
        clip: true
        model: nfts
        cellWidth: Math.floor(width / 3)
        cellHeight: cellWidth + 56
        boundsBehavior: Flickable.StopAtBounds
        Basic.ScrollBar.vertical: KvlScrollBar {}
        delegate: Item {
            id: cell
            required property int index
            required property string name
            required property string chain
            required property string image
            width: grid.cellWidth
            height: grid.cellHeight
            Rectangle {
                objectName: "userCollectionTile"
                width: parent.width - 16
                height: parent.height - 16
                radius: 8
                clip: true
                color: Theme.tokens.colors.background01
                border.color: Theme.tokens.colors.border01
                AppImage {
                    id: picture
                    width: parent.width
                    height: parent.width
                    url: image
                }
                Column {
                    x: 12
                    y: picture.height + 6
                    width: parent.width - 24
                    Text {
                        objectName: "userCollectionName"
                        width: parent.width
                        text: name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        color: Theme.tokens.colors.text01
                    }
                    Text {
                        width: parent.width
                        text: chain
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 12
                        color: Theme.tokens.colors.text03
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: nfts.open(cell.index)
                }
            }
        }
    }
}
