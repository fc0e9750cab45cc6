// The remark dialog's body: the heading, the remark (at most 28 characters) and the memo, cancel and "Finish".
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.PowerForm
import Korvella.Components

Column {
    id: content
    objectName: "remarkDialog"
    required property QtObject controller
    required property string userId
    required property string username
    readonly property var initial: controller.remarkOf(userId)
    property string initialRemark: initial.remark
    property string initialMemo: initial.memo
    property string remark: initial.remark
    property string memo: initial.memo
    readonly property bool valid: controller.remarkValid(remark)
    readonly property bool canFinish: controller.remarkCanFinish(remark, memo, initialRemark, initialMemo)
    property bool saving: false
    width: 420 - 48
    spacing: 8

    function finish() {
        if (!valid || saving)
            return
        // What was typed becomes the starting point, so a failed save keeps "Finish" off until a change.
        initialRemark = remark
        initialMemo = memo
        saving = true
        controller.saveRemark(userId, remark, memo, function(ok) {
            saving = false
            if (ok)
                DialogHost.popRoute(content, true)
        })
    }

    Text {
        objectName: "remarkHeading"
        width: parent.width
        wrapMode: Text.Wrap
        textFormat: Text.StyledText
        text: DialogHost.highlightedText(Tr.remarkHeading("**" + content.username + "**"), Theme.tokens.colors.primary02)
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: Theme.tokens.colors.text01
    }
    PowerForm {
        width: parent.width
        initValue: ({ remark: content.initial.remark })
        InputField {
            objectName: "remarkField"
            width: parent.width
            name: "remark"
            hintText: Tr.remarkHint
            onChanged: (text) => content.remark = text
        }
    }
    Text {
        objectName: "remarkError"
        visible: !content.valid
        text: Tr.remarkTooLong
        font.family: Theme.controls.fontFamily
        font.pixelSize: 12
        color: Theme.tokens.colors.schemesError
    }
    Text {
        text: Tr.remarkMemoLabel
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: Theme.tokens.colors.text01
    }
    PowerForm {
        width: parent.width
        initValue: ({ intro: content.initial.memo })
        MultilineInputField {
            objectName: "remarkMemo"
            width: parent.width
            name: "intro"
            initialValue: content.initial.memo
            hintText: Tr.remarkMemoHint
            minLines: 6
            maxLines: 8
            maxLength: 1000
            onChanged: (text) => content.memo = text
        }
    }
    Item { width: 1; height: 8 }
    Row {
        width: parent.width
        spacing: 16
        AppOutlinedButton {
            objectName: "remarkCancel"
            width: (parent.width - 16) / 2
            label: Tr.remarkCancel
            pressHandler: () => DialogHost.popRoute(content, false)
        }
        AppFilledButton {
            objectName: "remarkFinish"
            width: (parent.width - 16) / 2
            label: Tr.remarkFinish
            pressHandler: content.canFinish && !content.saving ? () => content.finish() : null
        }
    }
}
