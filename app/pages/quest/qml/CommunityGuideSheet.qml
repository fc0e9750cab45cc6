// The guide's task sheet: the illustration and header of the guide's state, the three tasks (a tick once done, else
// "0/1"; every row opens its task) and the confirmation, which completes the guide and closes the sheet.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Quest

Column {
    id: sheet
    objectName: "communityGuideSheet"
    property string communityId: ""
    property AnimationClock clock: null
    readonly property var colors: Theme.tokens.colors
    readonly property var state: CommunityGuide.sheetState(group.progressInPercent, group.progress)
    width: parent ? parent.width : 420
    topPadding: 16
    bottomPadding: 24
    spacing: 0

    QuestBuilder {
        id: group
        communityId: sheet.communityId
        node: "group"
    }

    Image {
        objectName: "guideIllustration"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 160
        height: 160
        sourceSize: Qt.size(160, 160)
        source: sheet.state.illustration
    }
    Item {
        width: parent.width
        height: 108
        Column {
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 4
            Text {
                objectName: "guideSheetTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: sheet.state.title
                font.family: Theme.controls.fontFamily
                font.pixelSize: 18
                font.weight: Font.DemiBold
                color: sheet.colors.text01
            }
            Text {
                objectName: "guideSheetSubtitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: sheet.state.subtitle
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                color: sheet.colors.text03
            }
        }
    }
    Repeater {
        model: CommunityGuide.tasks()
        delegate: Item {
            id: task
            required property var modelData
            required property int index
            width: sheet.width
            height: section.implicitHeight
            QuestBuilder {
                id: quest
                communityId: sheet.communityId
                node: task.modelData.node
            }
            FormSection {
                id: section
                width: parent.width - 32
                anchors.horizontalCenter: parent.horizontalCenter
                ListItem {
                    objectName: "guideTask_" + task.index
                    readonly property bool done: quest.completed
                    leadingIcon: task.modelData.icon
                    title: task.modelData.title
                    trailing: done ? tickView : pendingView
                    tapHandler: () => task.modelData.invite ? sheet.launcher().openInvite(sheet.communityId, "")
                                                            : CommunityGuide.openTask(task.index, sheet.communityId)
                }
            }
        }
    }
    // Made from its file at the first tap, so that the sheet does not compile the community sheets before one
    // opens; then kept.
    property Item launcherMade: null
    function launcher() {
        if (!launcherMade)
            launcherMade = Qt.createComponent("qrc:/qt-project.org/imports/Korvella/Components/CommunitySheetLauncher.qml")
                           .createObject(sheet)
        return launcherMade
    }
    Component {
        id: tickView
        Item {
            implicitWidth: 18
            implicitHeight: 18
            TickAnimation { anchors.fill: parent; clock: sheet.clock; color: sheet.colors.primary02 }
        }
    }
    Component {
        id: pendingView
        Text {
            objectName: "guideTaskPending"
            text: Tr.questTaskPending
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: sheet.colors.text03
        }
    }
    Item { width: 1; height: 8 }
    AppFilledButton {
        objectName: "guideConfirmButton"
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 32
        size: ButtonStyle.ButtonSize.Large
        label: Tr.questConfirm
        pressHandler: sheet.state.complete ? () => sheet.confirm() : null
    }

    function confirm() {
        CommunityGuide.confirm(sheet.communityId)
        DialogHost.popRoute(sheet)
    }
}
