// The landing card of an invitation: 420 x 258 on the desktop with the avatar rising half above its top edge;
// loading, the error card, or the card of the invitation's kind.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.InvitationPage

Item {
    id: page
    objectName: "invitationPage"
    // Given directly, else read from the route page that shows this screen.
    property string code
    property string widgetCommunityId
    readonly property alias model: invitation
    readonly property var colors: Theme.tokens.colors
    readonly property int avatarSize: 100
    implicitWidth: 420
    implicitHeight: 258 + avatarSize / 2

    function routePage() {
        for (let p = page.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) return p
        return null
    }

    InvitationPageModel {
        id: invitation
        code: page.code
        widgetCommunityId: page.widgetCommunityId
        Component.onCompleted: {
            const p = page.routePage()
            if (p && page.code === "" && page.widgetCommunityId === "") pageKey = p.pageKey
        }
        onCloseRequested: DialogHost.popRoute(page)
    }

    Item {
        id: box
        objectName: "invitationCard"
        y: page.avatarSize / 2
        width: parent.width
        height: 258
    }
    // The decorative background: a tint of the accent fading into the card's colour.
    InvitationCardBackground {
        anchors.fill: box
        radius: 16
        color: page.colors.background01
        borderColor: page.colors.border05
        tint: Qt.tint(page.colors.background01, Qt.rgba(page.colors.primary01.r, page.colors.primary01.g, page.colors.primary01.b, 0.22))
        fadeAt: 0.55
    }

    // The spinner only for a slow answer: a quick one draws the card without making and dropping it first.
    Timer {
        id: slowAnswer
        interval: 200
        running: invitation.state === 0
    }
    Loader {
        anchors.centerIn: box
        active: invitation.state === 0 && !slowAnswer.running
        sourceComponent: LoadingIndicator { objectName: "invitationLoading" }
    }

    Loader {
        objectName: "invitationContent"
        anchors.fill: parent
        active: invitation.state > 0
        sourceComponent: invitation.state === 1 ? errorCard : card
    }

    Component {
        id: card
        InvitationCard { model: invitation; avatarSize: page.avatarSize; cardTop: box.y }
    }
    Component {
        id: errorCard
        Item {
            objectName: "invitationError"
            Rectangle {
                objectName: "invitationErrorAvatar"
                anchors.horizontalCenter: parent.horizontalCenter
                width: page.avatarSize
                height: page.avatarSize
                radius: 24
                color: "white"
                border.width: 1
                border.color: page.colors.border05
                KvlIcon { anchors.centerIn: parent; codePoint: 0xF1CA; size: 48; color: page.colors.text04 }
            }
            Text {
                objectName: "invitationErrorText"
                x: 24
                y: box.y + page.avatarSize / 2 + 36
                width: parent.width - 48
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                text: invitation.errorText
                font.family: Theme.controls.fontFamily
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: page.colors.text01
            }
            AppFilledButton {
                objectName: "invitationGotIt"
                x: 24
                y: box.y + box.height - 24 - height
                width: parent.width - 48
                height: 40
                label: Tr.invitationGotIt
                pressHandler: () => invitation.close()
            }
        }
    }
}
