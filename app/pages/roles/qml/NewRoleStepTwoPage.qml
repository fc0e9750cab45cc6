// Step 2 of "Create Role": the service's role templates as cards; "Next" takes the card shown, "Skip this
// step" keeps step 1's role without permissions.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Roles

Rectangle {
    id: page
    objectName: "newRoleStepTwoPage"
    color: Theme.tokens.colors.background02
    property int current: 0
    NewRoleStep { id: flow; step: 2; onTemplatesChanged: page.current = 0 }

    SubtitleAppBar {
        id: bar
        width: parent.width
        title: Tr.rlCreateRole
        backgroundColor: "transparent"
        leading: Component { AppIconButton { objectName: "stepBack"; glyph: 0xF104; iconSize: 24; tapHandler: function() { DialogHost.popRoutes(1) } } }
    }
    Column {
        id: head
        anchors { top: bar.bottom; left: parent.left; right: parent.right; margins: 16 }
        spacing: 16
        NewRoleStepIndicator { width: parent.width; step: 2 }
        NewRoleHeading { width: parent.width; text: Tr.rlUseTemplate; note: Tr.rlTemplateNote }
    }
    Item {
        id: cardsArea
        anchors { top: head.bottom; left: parent.left; right: parent.right; bottom: buttons.top; margins: 16 }
        AppIconButton {
            objectName: "cardPrevious"
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            rotation: 180
            glyph: 0xF1DC
            iconSize: 20
            enabled: page.current > 0
            opacity: enabled ? 1 : 0.4
            tapHandler: function() { cards.currentIndex = page.current - 1 }
        }
        ListView {
            id: cards
            objectName: "templateCards"
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: parent.bottom; leftMargin: 36; rightMargin: 36 }
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            highlightMoveDuration: 300
            clip: true
            model: flow.templates
            onCurrentIndexChanged: page.current = currentIndex
            delegate: Rectangle {
                required property int index
                required property var modelData
                objectName: "templateCard_" + index
                width: cards.width
                height: cards.height
                radius: 12
                color: Theme.tokens.colors.background03
                Flickable {
                    anchors { fill: parent; margins: 16 }
                    contentHeight: cardBody.implicitHeight
                    clip: true
                    Column {
                        id: cardBody
                        width: parent.width
                        spacing: 12
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: modelData.name
                            font { family: Theme.controls.fontFamily; pixelSize: 16; weight: Font.DemiBold }
                            color: Theme.tokens.colors.text01
                        }
                        Text {
                            objectName: "templateDescription"
                            width: parent.width
                            wrapMode: Text.Wrap
                            textFormat: Text.RichText
                            text: flow.descriptionHtml(index, Theme.tokens.colors.primary03)
                            font { family: Theme.controls.fontFamily; pixelSize: 14 }
                            color: Theme.tokens.colors.text02
                        }
                    }
                }
            }
        }
        AppIconButton {
            objectName: "cardNext"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            glyph: 0xF1DC
            iconSize: 20
            enabled: page.current < flow.templates.length - 1
            opacity: enabled ? 1 : 0.4
            tapHandler: function() { cards.currentIndex = page.current + 1 }
        }
    }
    Column {
        id: buttons
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
        spacing: 8
        AppFilledButton {
            objectName: "stepTwoNext"
            width: parent.width
            label: Tr.rlNext
            pressHandler: () => flow.nextWithTemplate(flow.templates.length > 0 ? page.current : -1)
        }
        AppTextButton {
            objectName: "stepTwoSkip"
            anchors.horizontalCenter: parent.horizontalCenter
            label: Tr.rlSkipStep
            pressHandler: () => flow.skip()
        }
    }
}
