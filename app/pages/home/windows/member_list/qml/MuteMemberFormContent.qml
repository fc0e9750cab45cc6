// The mute form's body: the duration (1 minute by default), the reason (at most 200 characters), cancel and
// the dangerous "Mute the member". A refused save keeps the form open with its values.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.PowerForm
import Korvella.Components
import Korvella.WebPc.Components

Column {
    id: content
    objectName: "muteMemberForm"
    required property QtObject controller
    required property string userId
    readonly property var options: controller.muteOptions()
    property int seconds: options.length > 0 ? options[0].value : 60
    property string reason: ""
    property bool saving: false
    width: 440 - 48
    spacing: 8

    function save() {
        if (saving)
            return
        saving = true
        controller.saveMute(userId, seconds, reason, function(ok) {
            saving = false
            if (ok)
                DialogHost.popRoute(content, seconds)
        })
    }

    Text {
        text: Tr.muteFormDuration
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: Theme.tokens.colors.text01
    }
    PowerForm {
        width: parent.width
        height: 44
        AppDropDownButton {
            objectName: "muteDuration"
            width: parent.width
            name: "duration"
            items: content.options
            initialValue: content.seconds
            onChanged: (value) => content.seconds = value
        }
    }
    Item { width: 1; height: 8 }
    Text {
        text: Tr.muteFormReason
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: Theme.tokens.colors.text01
    }
    PowerForm {
        width: parent.width
        initValue: ({ muteReason: "" })
        MultilineInputField {
            objectName: "muteReason"
            width: parent.width
            name: "muteReason"
            hintText: Tr.muteFormReasonHint
            minLines: 5
            maxLines: 5
            maxLength: content.controller.muteReasonMaxLength()
            onChanged: (text) => content.reason = text
        }
    }
    Item { width: 1; height: 8 }
    Row {
        width: parent.width
        spacing: 16
        AppOutlinedButton {
            objectName: "muteCancel"
            width: (parent.width - 16) / 2
            label: Tr.muteFormCancel
            pressHandler: () => DialogHost.popRoute(content, null)
        }
        AppFilledButton {
            objectName: "muteSave"
            width: (parent.width - 16) / 2
            variant: ButtonStyle.FilledVariant.Dangerous
            label: Tr.memberMenuMute
            pressHandler: content.saving ? null : () => content.save()
        }
    }
}
