// "Create Channel": the name, the type (with the link address for a link channel) and the private switch;
// "Create" makes a public channel at once, "Next" hands a private one to the choice of members and roles.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CreateChannel

Rectangle {
    id: page
    objectName: "createChannelPage"
    readonly property alias form: form
    implicitWidth: 420
    implicitHeight: Math.min(674, column.implicitHeight + 140)
    color: Theme.tokens.colors.background01

    CreateChannelForm {
        id: form
        onFinished: DialogHost.popRoute(page)
    }
    // After the push has put this route on top.
    Component.onCompleted: Qt.callLater(form.open)

    Text {
        id: title
        x: 24; y: 20
        text: Tr.ccTitle
        font { family: Theme.controls.fontFamily; pixelSize: 18; weight: Font.DemiBold }
        color: Theme.tokens.colors.text01
    }
    Flickable {
        anchors { top: title.bottom; topMargin: 16; left: parent.left; right: parent.right; bottom: buttons.top; bottomMargin: 12 }
        contentHeight: column.implicitHeight
        clip: true
        Column {
            id: column
            x: 24
            width: parent.width - 48
            spacing: 8
            SectionTitle { text: Tr.ccNameSection }
            InputField {
                objectName: "channelNameField"
                width: parent.width
                hintText: Tr.ccNameHint
                autofocus: true
                onChanged: text => form.name = text
            }
            SectionTitle { text: Tr.ccTypeSection }
            Repeater {
                model: form.typeOptions
                CheckListItem {
                    required property var modelData
                    objectName: "channelType_" + modelData.type
                    width: column.width
                    title: modelData.title
                    subtitle: modelData.subtitle
                    leadingIcon: page.typeGlyph(modelData.type, form.isPrivate)
                    value: form.channelType === modelData.type
                    changeHandler: () => form.channelType = modelData.type
                }
            }
            SectionTitle { text: Tr.ccLinkSection; visible: form.channelType === 13 }
            InputField {
                objectName: "channelLinkField"
                visible: form.channelType === 13
                width: parent.width
                hintText: Tr.ccLinkHint
                onChanged: text => form.link = text
            }
            SectionTitle { text: Tr.ccPrivateSection }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: Tr.ccPrivateTip
                font { family: Theme.controls.fontFamily; pixelSize: 12 }
                color: Theme.tokens.colors.text03
            }
            SwitchListItem {
                objectName: "privateChannelSwitch"
                width: parent.width
                title: Tr.ccPrivateSwitch
                leadingIcon: 0xF15D
                value: form.isPrivate
                disabled: form.privateLocked
                changeHandler: on => form.isPrivate = on
            }
        }
    }
    Row {
        id: buttons
        anchors { bottom: parent.bottom; bottomMargin: 20; horizontalCenter: parent.horizontalCenter }
        spacing: 12
        AppOutlinedButton {
            objectName: "createChannelCancel"
            width: (page.width - 60) / 2
            label: Tr.ccCancel
            pressHandler: () => DialogHost.popRoute(page)
        }
        AppFilledButton {
            objectName: "createChannelSubmit"
            width: (page.width - 60) / 2
            label: form.isPrivate ? Tr.ccNext : Tr.ccCreate
            enabled: form.canSubmit
            loading: form.busy
            pressHandler: () => form.submit()
        }
    }

    // A type's icon, its locked variant while the channel is private.
    function typeGlyph(type, locked) {
        switch (type) {
        case 1: return locked ? 0xF1F3 : 0xF10A
        case 13: return locked ? 0xF1B6 : 0xF167
        case 6: return locked ? 0xF245 : 0xF174
        default: return locked ? 0xF15D : 0xF1CA
        }
    }

    component SectionTitle: Text {
        topPadding: 8
        font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
        color: Theme.tokens.colors.text02
    }
}
