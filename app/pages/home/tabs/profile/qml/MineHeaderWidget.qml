// The header over the user's own profile panels. Desktop: the avatar, the names and the owner's filled
// "Edit information" (the caller's onEdit; without one the press reaches the area behind it, which opens the
// profile editing page). Mobile: the banner with the ringed avatar overlapping it and an outlined button.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Home.Profile

Item {
    id: header
    objectName: "mineHeaderWidget"
    property string userId
    property var onEdit: null
    property bool desktop: !DialogHost.mobileBrowser
    // A mobile browser places the avatar and the button on the header's bottom edge.
    property bool mobileBrowser: DialogHost.mobileBrowser
    readonly property real avatarSize: desktop ? 100 : 88
    readonly property real bannerInset: 44
    readonly property alias model: user
    implicitWidth: 375
    implicitHeight: desktop ? Math.max(260, desktopColumn.implicitHeight) : width / (375 / 144) + bannerInset

    MineHeaderModel { id: user; userId: header.userId }

    // ---- desktop ----
    Column {
        id: desktopColumn
        visible: header.desktop
        x: 24
        width: header.width - 48
        Item { width: 1; height: 32 }
        RealtimeAvatar {
            objectName: "mineHeaderAvatar"
            userId: header.userId
            size: header.avatarSize
            showUserInfoOnTap: false
            nftTagSize: 22
            backgroundColor: Theme.tokens.colors.background02
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
        Item { width: 1; height: 16 }
        Text {
            objectName: "mineHeaderNickname"
            width: parent.width
            text: user.nickname
            elide: Text.ElideRight
            font { family: Theme.controls.fontFamily; pixelSize: 18; weight: Font.DemiBold }
            color: Theme.tokens.colors.text01
        }
        Text {
            objectName: "mineHeaderUsername"
            width: parent.width
            text: user.username
            elide: Text.ElideRight
            font { family: Theme.controls.fontFamily; pixelSize: 14 }
            color: Theme.tokens.colors.text03
        }
        Item { width: 1; height: 12 }
        Item {
            visible: user.owner
            width: editFilled.implicitWidth
            height: user.owner ? editFilled.implicitHeight : 0
            TapHandler { onTapped: user.openEdit() }
            AppFilledButton {
                id: editFilled
                objectName: "mineHeaderEdit"
                size: ButtonStyle.ButtonSize.Small
                glyph: 0xF177
                label: Tr.mineEditInformation
                enabled: header.onEdit !== null
                pressHandler: function() { if (header.onEdit) header.onEdit() }
            }
        }
        Item { width: 1; height: 12 }
    }

    // ---- mobile ----
    Item {
        id: mobile
        visible: !header.desktop
        anchors.fill: parent
        Rectangle {
            id: banner
            objectName: "mineHeaderBanner"
            width: parent.width
            height: width / (375 / 144)
            clip: true
            color: user.banner.color !== undefined ? user.banner.color
                 : user.banner.token !== undefined ? Theme.tokens.colors[user.banner.token] : "transparent"
            Image {
                anchors.fill: parent
                visible: user.banner.image !== undefined
                source: user.banner.image || ""
                fillMode: Image.PreserveAspectCrop
            }
        }
        RealtimeAvatar {
            objectName: "mineHeaderMobileAvatar"
            x: header.mobileBrowser ? 16 : 0
            y: header.mobileBrowser ? header.height - height : 0
            userId: header.userId
            size: header.avatarSize
            borderWidth: 6
            showUserInfoOnTap: false
        }
        AppOutlinedButton {
            objectName: "mineHeaderMobileEdit"
            visible: user.owner
            x: header.mobileBrowser ? header.width - width - 16 : 0
            y: header.mobileBrowser ? header.height - height - 6 : 0
            size: ButtonStyle.ButtonSize.Small
            glyph: 0xF177
            label: Tr.mineEditInformation
            pressHandler: function() { header.mobileBrowser ? user.openEdit() : user.openQrDownload() }
        }
    }
}
