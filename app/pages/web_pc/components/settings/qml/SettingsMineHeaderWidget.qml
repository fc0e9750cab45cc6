// The top of "My Account": the own profile header over a blurred background and the four identifiers with
// their "Edit" buttons. Nickname and "Edit information" switch the dialog to "User Profile" directly: this page
// never holds unsaved changes.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Settings
import Korvella.Home.Profile
import Korvella.WebPc.Settings

Rectangle {
    id: box
    objectName: "settingsMineHeader"
    property QtObject dialogModel: null
    // The identifier whose "Edit" was pressed, given to the page.
    signal editRequested(int identifier)
    implicitHeight: column.implicitHeight + 16
    radius: 16
    color: "transparent"
    border.width: 1
    border.color: Theme.tokens.colors.border05
    clip: true

    AccountSettingsModel { id: account }
    MyProfileHeader { id: me }

    function openProfile() {
        if (box.dialogModel)
            box.dialogModel.select(Settings.userProfile)
    }

    Column {
        id: column
        width: parent.width
        spacing: 4
        Item {
            width: parent.width
            height: header.implicitHeight
            BlurredBg { anchors.fill: parent; designWidth: 375; ovalOpacity: 0.8; blurSigma: 60 }
            MineHeaderWidget {
                id: header
                width: parent.width
                desktop: true
                userId: me.userId
                onEdit: () => box.openProfile()
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 56
                gradient: Gradient {
                    GradientStop { position: 0; color: "transparent" }
                    GradientStop { position: 1; color: Theme.tokens.colors.background03 }
                }
            }
        }
        FormSection {
            x: 16
            width: parent.width - 32
            Repeater {
                model: [
                    { id: MyAccountWeb.Nickname, label: Tr.profileNickname, value: header.model.nickname, icon: 0 },
                    { id: MyAccountWeb.Username, label: Tr.accountTypeUsername, value: header.model.username,
                      icon: 0 },
                    { id: MyAccountWeb.Email, label: Tr.accountEmailRow, value: account.emailText,
                      icon: account.emailIcon },
                    { id: MyAccountWeb.Phone, label: Tr.wpaPhoneNumber, value: account.phoneText, icon: 0 }
                ]
                delegate: Item {
                    required property var modelData
                    objectName: "identifierRow_" + modelData.id
                    width: parent ? parent.width : 0
                    height: 64
                    Column {
                        anchors { left: parent.left; leftMargin: 16; right: edit.left; rightMargin: 12
                                  verticalCenter: parent.verticalCenter }
                        spacing: 2
                        Text {
                            width: parent.width
                            text: modelData.label
                            elide: Text.ElideRight
                            font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.Medium }
                            color: Theme.tokens.colors.text01
                        }
                        Row {
                            spacing: 4
                            width: parent.width
                            Text {
                                objectName: "identifierValue"
                                width: Math.min(implicitWidth, parent.width - 20)
                                text: modelData.value
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font { family: Theme.controls.fontFamily; pixelSize: 13 }
                                color: Theme.tokens.colors.text03
                            }
                            KvlIcon {
                                objectName: "emailStatusIcon"
                                visible: modelData.icon !== 0 && modelData.value.trim() !== ""
                                size: 16
                                // 1 verified, 2 not yet.
                                codePoint: modelData.icon === 1 ? 0xF219 : 0xF1D9
                                color: modelData.icon === 1 ? Theme.tokens.colors.primary04
                                                            : Theme.tokens.colors.yellowPrimary
                            }
                        }
                    }
                    AppOutlinedButton {
                        id: edit
                        objectName: "identifierEdit_" + modelData.id
                        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                        size: ButtonStyle.ButtonSize.Small
                        label: Tr.wpaEdit
                        pressHandler: () => modelData.id === MyAccountWeb.Nickname ? box.openProfile()
                                                                                   : box.editRequested(modelData.id)
                    }
                }
            }
        }
    }
}
