// The desktop box for applying to join a group chat: the group's icon rising above the box, its name and
// member count, and "Back" beside "Apply to join" (which reads "Applied for" once sent).
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Chat.Components
import Korvella.Chat.GroupChat

Item {
    id: page
    objectName: "groupChatApplyJoinPage"
    // Given directly, else read from the route page that shows this screen.
    property string code
    property bool hasApply: false
    readonly property var colors: Theme.tokens.colors
    readonly property alias apply: apply
    signal closeRequested()
    implicitWidth: 420
    // The 258-high box, with room above it for the part of the icon that rises over its top edge.
    implicitHeight: 258 + 44

    function routePage() {
        for (let p = page.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) return p
        return null
    }
    function close() {
        if (!DialogHost.popRoute(page)) page.closeRequested()
    }

    GroupApplyJoin {
        id: apply
        code: page.code
        hasApply: page.hasApply
        Component.onCompleted: {
            const p = page.routePage()
            if (p && page.code === "") pageKey = p.pageKey
        }
    }

    Item {
        id: box
        y: 44
        width: parent.width
        height: 258
    }
    Rectangle {
        objectName: "groupApplyBackground"
        anchors.fill: box
        radius: 16
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.tint(page.colors.background01, Qt.rgba(page.colors.primary01.r, page.colors.primary01.g, page.colors.primary01.b, 0.18)) }
            GradientStop { position: 0.5; color: page.colors.background01 }
        }
        opacity: 0.9
    }

    LoadingIndicator {
        objectName: "groupApplyLoading"
        anchors.centerIn: box
        visible: apply.state === 0
    }
    Text {
        objectName: "groupApplyError"
        anchors.centerIn: box
        width: parent.width - 48
        visible: apply.state === 1
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: Tr.groupApplyInvalid
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        color: page.colors.text02
    }

    GroupChatIcon {
        objectName: "groupApplyIcon"
        visible: apply.state === 2
        anchors.horizontalCenter: parent.horizontalCenter
        y: 0
        size: 100
        icon: apply.icon
        avatarMembers: apply.avatarMembers
    }

    Column {
        visible: apply.state === 2
        x: 24
        width: parent.width - 48
        y: box.y + 82
        spacing: 0
        Text {
            objectName: "groupApplyName"
            width: parent.width
            height: 24
            horizontalAlignment: Text.AlignHCenter
            text: apply.groupName
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.controls.fontFamily
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: page.colors.text01
        }
        Item { width: 1; height: 16 }
        Text {
            objectName: "groupApplyMembers"
            width: parent.width
            height: 18
            horizontalAlignment: Text.AlignHCenter
            text: apply.membersLine
            maximumLineCount: 1
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: page.colors.text04
        }
        Item { width: 1; height: 36 }
        Row {
            width: parent.width
            spacing: 16
            AppOutlinedButton {
                objectName: "groupApplyBack"
                width: (parent.width - 16) / 2
                height: 40
                label: Tr.groupApplyBack
                pressHandler: () => page.close()
            }
            AppFilledButton {
                objectName: "groupApplyJoin"
                width: (parent.width - 16) / 2
                height: 40
                label: apply.applied ? Tr.groupApplyApplied : Tr.groupApplyJoin
                enabled: !apply.applied
                loading: apply.applying
                pressHandler: () => apply.apply()
            }
        }
    }
}
