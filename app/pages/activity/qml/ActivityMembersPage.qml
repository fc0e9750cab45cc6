// Who subscribed to an activity and who took part, in the tabs "Subscribers" and "Participants". Both tabs are
// built with the page and keep their lists and scroll positions while the other shows. The content of the
// members route: a dialog on the desktop, a page with back in a mobile browser.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Activity

Rectangle {
    id: page
    objectName: "activityMembersPage"

    property string channelId
    property string activityId
    property int currentIndex: 0
    readonly property bool desktop: ActivityRoutes.desktop

    implicitWidth: 420
    implicitHeight: 700
    color: desktop ? Theme.tokens.colors.background03 : Theme.tokens.colors.background02

    Component.onCompleted: {
        if (channelId !== "") return
        const route = ActivityRoutes.membersOf(page)
        if (route.activityId === undefined) return
        channelId = route.channelId
        activityId = route.activityId
    }

    Row {
        id: bar
        objectName: "activityMembersTabBar"
        x: page.desktop ? 24 : 8
        y: page.desktop ? 16 : 12
        spacing: 8
        AppIconButton {
            objectName: "activityMembersBack"
            visible: !page.desktop
            anchors.verticalCenter: parent.verticalCenter
            glyph: 0xF104
            iconSize: 20
            tapHandler: () => ActivityRoutes.closePageOf(page)
        }
        Repeater {
            model: [Tr.activityTabSubscribers, Tr.activityTabParticipants]
            delegate: Item {
                id: tab
                required property string modelData
                required property int index
                readonly property bool selected: page.currentIndex === index
                objectName: "activityMembersTab" + index
                width: label.implicitWidth + 16
                height: label.implicitHeight + 10
                Text {
                    id: label
                    x: 8
                    text: tab.modelData
                    font.pixelSize: 16
                    font.weight: tab.selected ? Font.DemiBold : Font.Normal
                    color: tab.selected ? Theme.tokens.colors.text01 : Theme.tokens.colors.text04
                }
                Rectangle {
                    visible: tab.selected
                    anchors { bottom: parent.bottom; horizontalCenter: label.horizontalCenter }
                    width: label.width
                    height: 2
                    radius: 1
                    color: Theme.tokens.colors.primary03
                }
                TapHandler { onTapped: page.currentIndex = tab.index }
            }
        }
    }
    Rectangle {
        id: divider
        anchors { left: parent.left; right: parent.right; top: bar.bottom; topMargin: 8 }
        height: 1
        color: Theme.tokens.colors.line04
    }
    Repeater {
        model: ["subscriber", "attendee"]
        delegate: ActivityMembersTab {
            required property string modelData
            required property int index
            objectName: "activityMembers_" + modelData
            anchors { left: page.left; right: page.right; top: divider.bottom; bottom: page.bottom }
            visible: page.currentIndex === index
            desktop: page.desktop
            channelId: page.channelId
            activityId: page.activityId
            memberType: modelData
        }
    }
}
