// One page of the organisation wizard: its bar, the community's icon, a heading and a text, the step's own
// rows, and the button on to the next page. Nothing is sent: no service operation converts a community.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.PowerForm
import Korvella.CommunityOverview

Rectangle {
    id: page
    property string title: ""
    property string heading: ""
    property string text: ""
    property string buttonText: Tr.coCreate
    property bool showIcon: true
    // The next step, 0 for the last page.
    property int next: 0
    readonly property alias community: community
    default property alias rows: body.data
    signal finished()
    color: Theme.tokens.colors.background02

    CommunityOverviewForm { id: community }
    Component.onCompleted: community.openLocation()

    SubtitleAppBar {
        id: bar
        width: parent.width
        title: page.title
        backgroundColor: "transparent"
        leading: Component { ConditionalBackButton { unchanged: true } }
    }
    Flickable {
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: column.implicitHeight + 32
        clip: true
        PowerForm {
            x: 16
            width: parent.width - 32
            height: column.implicitHeight
            Column {
                id: column
                width: parent.width
                spacing: 16
                Item { width: 1; height: page.showIcon ? 8 : 80 }
                CommunityIcon {
                    objectName: "wizardCommunityIcon"
                    visible: page.showIcon
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: community.name
                    icon: community.icon
                    size: 84
                    radius: 16
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: page.heading
                    font { family: Theme.controls.fontFamily; pixelSize: 20; weight: Font.DemiBold }
                    color: Theme.tokens.colors.text01
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: page.text
                    font { family: Theme.controls.fontFamily; pixelSize: 14 }
                    color: Theme.tokens.colors.text03
                }
                Column {
                    id: body
                    width: parent.width
                    spacing: 16
                }
                AppFilledButton {
                    objectName: "wizardNext"
                    width: parent.width
                    label: page.buttonText
                    pressHandler: function() {
                        if (page.next > 0) community.openWizardStep(page.next)
                        else page.finished()
                    }
                }
            }
        }
    }

    component Note: Text {
        width: parent ? parent.width : 0
        wrapMode: Text.Wrap
        font { family: Theme.controls.fontFamily; pixelSize: 12 }
        color: Theme.tokens.colors.text03
    }
}
