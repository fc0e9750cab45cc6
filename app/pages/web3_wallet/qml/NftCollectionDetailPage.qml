// One collectible: its picture, name and collection, and the details card (holder, creator, contract,
// network, token number and standard) whose addresses copy on tap. The phone body has the share action and
// the store label; the desktop body, shown in a dialog, has neither. "Send" appears where the caller asks.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Web3Wallet

Rectangle {
    id: page
    objectName: "nftCollectionDetailPage"
    // Given by the desktop dialog; the pushed page reads its route.
    property bool showSendButton: false
    property string identifier: ""
    property string nftIdentifier: ""
    property string nftRecord: ""
    readonly property var colors: Theme.tokens.colors
    readonly property bool pc: detail.desktop
    readonly property var nft: detail.nft
    implicitHeight: 800
    color: pc ? colors.background03 : colors.background01

    NftDetail {
        id: detail
        Component.onCompleted: if (page.nftRecord !== "" || page.nftIdentifier !== "" || page.identifier !== "")
                                   takeRecord(page.nftRecord, page.showSendButton, page.identifier)
    }

    component Collection: Row {
        spacing: 4
        visible: (page.nft.collection || "") !== ""
        Text {
            width: Math.min(implicitWidth, page.width - 80)
            text: page.nft.collection || ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Theme.controls.fontFamily
            font.pixelSize: page.pc ? 14 : 12
            color: page.colors.text02
        }
        KvlIcon { anchors.verticalCenter: parent.verticalCenter; codePoint: 0xF219; size: 16; color: page.colors.primary01 }
    }

    // The appbar of the phone body.
    Rectangle {
        id: bar
        visible: !page.pc
        width: parent.width
        height: page.pc ? 0 : Theme.controls.appBarToolbarHeight
        color: Theme.controls.appBarBackground
        AppTextButton {
            objectName: "backButton"
            width: Theme.controls.appBarLeadingWidth
            anchors.verticalCenter: parent.verticalCenter
            label: "‹"
            pressHandler: () => DialogHost.popRoute(page)
        }
        AppIconButton {
            objectName: "nftShareButton"
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            glyph: 0xF198
            tapHandler: () => detail.share()
        }
    }
    // The header of the desktop body.
    Column {
        id: header
        visible: page.pc
        x: 24
        y: page.pc ? 24 : 0
        width: parent.width - 48
        height: page.pc ? implicitHeight : 0
        spacing: 8
        Text {
            objectName: "nftDetailTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: page.nft.name || ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Theme.controls.fontFamily
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: page.colors.text01
        }
        Collection { anchors.horizontalCenter: parent.horizontalCenter }
    }

    Flickable {
        id: scroller
        objectName: "nftDetailScroller"
        anchors { top: page.pc ? header.bottom : bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: body.implicitHeight + (page.pc ? 60 : 32) + (detail.showSendButton ? 76 : 0)
        clip: true
        Column {
            id: body
            x: page.pc ? 24 : 16
            y: page.pc ? 36 : 16
            width: Math.min(page.pc ? 9999 : 640, scroller.width - (page.pc ? 48 : 32))
            spacing: 0
            NftImage {
                objectName: "nftDetailImage"
                width: parent.width
                height: width
                url: page.nft.cloudfrontUrl || ""
                radius: 12
                placeholderSize: "extraLarge"
            }
            Item { width: 1; height: page.pc ? 24 : 16 }
            // The phone's title card.
            KvlShadowBox {
                visible: !page.pc
                width: parent.width
                height: visible ? titleColumn.implicitHeight + 32 : 0
                radius: 12
                color: page.colors.background03
                shadow: Theme.tokens.effects.shadowCard
                Column {
                    id: titleColumn
                    x: 16; y: 16
                    width: parent.width - 32
                    spacing: 8
                    Item {
                        width: parent.width
                        height: 24
                        Text {
                            objectName: "nftDetailMobileTitle"
                            width: parent.width - storeLabel.width - 8
                            anchors.verticalCenter: parent.verticalCenter
                            text: page.nft.name || ""
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: 18
                            font.weight: Font.DemiBold
                            color: page.colors.text01
                        }
                        Rectangle {
                            id: storeLabel
                            anchors.right: parent.right
                            height: 24
                            width: storeText.implicitWidth + 16
                            radius: 12
                            color: page.colors.primary14
                            Text {
                                id: storeText
                                anchors.centerIn: parent
                                text: Tr.w3NftInStore
                                font.family: Theme.controls.fontFamily
                                font.pixelSize: 12
                                color: page.colors.primary01
                            }
                        }
                    }
                    Collection {}
                }
            }
            // The details card.
            Rectangle {
                objectName: "nftDetailsCard"
                width: parent.width
                height: rows.implicitHeight + 32
                radius: page.pc ? 8 : 12
                color: page.colors.background03
                border.width: page.pc ? 1 : 0
                border.color: page.colors.line03
                Column {
                    id: rows
                    y: 16
                    width: parent.width
                    spacing: page.pc ? 0 : 12
                    Repeater {
                        model: detail.rows
                        Item {
                            id: row
                            required property var modelData
                            required property int index
                            objectName: modelData.divider ? "nftDetailDivider" : "nftDetailRow_" + index
                            width: rows.width
                            height: modelData.divider ? 0.5 : page.pc ? 40 : 22
                            Rectangle {
                                visible: !!row.modelData.divider
                                x: 16; width: parent.width - 32; height: 0.5
                                color: page.colors.line03
                            }
                            Text {
                                visible: !row.modelData.divider
                                x: 16
                                anchors.verticalCenter: parent.verticalCenter
                                text: row.modelData.title || ""
                                font.family: Theme.controls.fontFamily
                                font.pixelSize: 14
                                color: page.colors.text02
                            }
                            Row {
                                visible: !row.modelData.divider
                                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                                spacing: 0
                                Text {
                                    objectName: "nftDetailValue"
                                    width: Math.min(implicitWidth, 160)
                                    rightPadding: 8
                                    text: row.modelData.value || "-"
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.family: Theme.controls.fontFamily
                                    font.pixelSize: page.pc ? 12 : 14
                                    color: page.colors.text01
                                }
                                KvlIcon {
                                    visible: (row.modelData.copy || "") !== ""
                                    anchors.verticalCenter: parent.verticalCenter
                                    codePoint: 0xF1EC
                                    size: 16
                                    color: page.colors.icon03
                                }
                            }
                            // A mouse area takes the press: inside the dialog a tap handler let it reach the
                            // dialog's own handlers as well.
                            MouseArea {
                                anchors.fill: parent
                                enabled: (row.modelData.copy || "") !== ""
                                cursorShape: Qt.PointingHandCursor
                                onClicked: detail.copy(row.modelData.copy)
                            }
                        }
                    }
                }
            }
            Item { width: 1; height: page.pc ? 12 : 32 }
            Text {
                objectName: "nftDisclaimer"
                width: parent.width
                wrapMode: Text.Wrap
                text: Tr.w3NftDisclaimer
                font.family: Theme.controls.fontFamily
                font.pixelSize: 12
                color: page.colors.text04
            }
            Item { width: 1; height: 12 }
        }
    }
    // The space kept at the phone body's end holds the send control.
    AppFilledButton {
        objectName: "nftSendButton"
        visible: detail.showSendButton && detail.hasNft
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
        label: Tr.w3NftSend
        // The desktop dialog closes first: once the send page is on top it may no longer close, and would show
        // again when the send page goes.
        pressHandler: () => { if (page.pc) DialogHost.popRoute(page); detail.send() }
    }
}
