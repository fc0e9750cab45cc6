// "Join Existing Community": a pasted invitation link or bare code, checked and resolved before its landing
// page opens over this one. The page itself never joins.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.PowerForm
import Korvella.Components
import Korvella.JoinExistingCommunity

Rectangle {
    id: page
    objectName: "joinExistingCommunityPage"
    readonly property alias model: join
    readonly property alias field: inviteField
    color: Theme.tokens.colors.background02

    JoinExistingCommunityModel { id: join }

    function submit() {
        const text = form.formState.getFieldValue("invite") || ""
        form.formState.validate()
        join.join(String(text))
    }

    Rectangle {
        id: card
        objectName: "joinExistingCommunityCard"
        anchors.centerIn: parent
        width: Math.min(480, page.width - 32)
        height: column.implicitHeight + 64
        radius: 16
        color: Theme.tokens.colors.fill04

        MouseArea {
            objectName: "joinDialogClose"
            z: 1
            width: 28
            height: 28
            anchors { top: parent.top; right: parent.right; topMargin: 16; rightMargin: 16 }
            cursorShape: Qt.PointingHandCursor
            onClicked: join.close()
            KvlIcon { anchors.centerIn: parent; codePoint: 0xF1A6; size: 20; color: Theme.tokens.colors.text01 }
        }

        Column {
            id: column
            x: 32
            y: 32
            width: card.width - 64
            spacing: 12

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: Tr.invitationJoinTitle
                font.family: Theme.controls.fontFamily
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: Theme.tokens.colors.text01
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: Tr.invitationJoinText
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                color: Theme.tokens.colors.text02
            }
            PowerForm {
                id: form
                width: parent.width
                validateMode: ValidateMode.onChange
                initValue: ({ invite: "" })
                FormSection {
                    width: parent.width
                    decorated: false
                    title: Tr.invitationInviteLink
                    InputField {
                        id: inviteField
                        objectName: "inviteField"
                        width: parent.width
                        name: "invite"
                        hintText: join.sampleLink
                        validator: (v) => { const m = join.validate(v === undefined || v === null ? "" : String(v)); return m.length ? m : null }
                        editor.onAccepted: page.submit()
                    }
                }
            }
            Text {
                objectName: "joinExample"
                width: parent.width
                wrapMode: Text.Wrap
                text: Tr.invitationShouldLookLike + " " + join.sampleLink + " " + Tr.invitationOr + " " + join.sampleCode
                font.family: Theme.controls.fontFamily
                font.pixelSize: 12
                color: Theme.tokens.colors.text03
            }
            Rectangle {
                objectName: "createCommunityItem"
                width: parent.width
                height: 64
                radius: 8
                color: Theme.tokens.colors.background01
                Row {
                    anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                    spacing: 12
                    Rectangle {
                        width: 40; height: 40; radius: 8
                        color: Theme.tokens.colors.primary03
                        KvlIcon { anchors.centerIn: parent; codePoint: 0xF1CA; size: 22; color: "white" }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: card.width - 64 - 40 - 48
                        elide: Text.ElideRight
                        text: Tr.invitationCreateOne
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 14
                        color: Theme.tokens.colors.text01
                    }
                }
                TapHandler { onTapped: join.createCommunity() }
            }
            Item { width: 1; height: 8 }
            AppFilledButton {
                objectName: "joinButton"
                width: parent.width
                size: ButtonStyle.ButtonSize.Large
                label: Tr.invitationJoinButton
                loading: join.busy
                pressHandler: () => page.submit()
            }
        }
    }
}
