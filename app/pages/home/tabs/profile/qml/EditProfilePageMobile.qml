// "User Profile": the signed-in user's own profile (avatar, name, nickname and introduction); "Save" only
// while something differs from the start, back asks first when leaving would lose changes.
import QtQuick
import QtQuick.Controls
import Korvella.Design
import Korvella.L10n
import Korvella.PowerForm
import Korvella.Components
import Korvella.Home.Profile

Rectangle {
    id: page
    objectName: "editProfilePage"
    color: Theme.tokens.colors.background01
    property alias form: profileForm

    EditProfileForm {
        id: profileForm
        onSaved: DialogHost.popRoutes(1)
    }

    Item {
        id: bar
        width: parent.width
        height: 44
        ConditionalBackButton {
            objectName: "editProfileBack"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            formState: profileForm
        }
        Text {
            anchors.centerIn: parent
            text: Tr.profileUserProfile
            font { family: Theme.controls.fontFamily; pixelSize: 17; weight: Font.DemiBold }
            color: Theme.tokens.colors.text01
        }
        AppTextButton {
            objectName: "editProfileSave"
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            label: Tr.save
            enabled: profileForm.dirty && !profileForm.saving
            pressHandler: function() { profileForm.save() }
        }
    }

    // The fields start from the record, so they are made once it is there.
    Loader {
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        active: profileForm.ready
        sourceComponent: Flickable {
        contentHeight: body.implicitHeight + 56
        clip: true
        Column {
            id: body
            x: 16
            y: 40
            width: parent.width - 32
            spacing: 12
            Avatar {
                anchors.horizontalCenter: parent.horizontalCenter
                size: 80
                url: profileForm.avatar
            }
            Text {
                objectName: "editProfileName"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: profileForm.shownName
                font { family: Theme.controls.fontFamily; pixelSize: 20; weight: Font.DemiBold }
                color: Theme.tokens.colors.text01
                elide: Text.ElideRight
            }
            // The user name with its copy glyph: a tap copies it.
            CopyText {
                objectName: "editProfileUsername"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, parent.width)
                text: profileForm.username
                font: Qt.font({ family: Theme.controls.fontFamily, pixelSize: 14 })
                color: Theme.tokens.colors.text03
            }
            Text {
                text: Tr.profileNickname
                font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                color: Theme.tokens.colors.text01
            }
            PowerForm {
                width: parent.width
                height: nicknameField.implicitHeight
                // Once: the start value, not a binding that would reload the field on every edit.
                Component.onCompleted: initValue = { nickname: profileForm.nickname }
                InputField {
                    id: nicknameField
                    objectName: "editProfileNickname"
                    width: parent.width
                    name: "nickname"
                    hintText: profileForm.username
                    onChanged: (text) => profileForm.nickname = text
                }
            }
            Text {
                text: Tr.profilePersonalIntroduction
                font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                color: Theme.tokens.colors.text01
            }
            PowerForm {
                width: parent.width
                height: introductionField.implicitHeight
                // Once: the start value, not a binding that would reload the field on every edit.
                Component.onCompleted: initValue = { introduction: profileForm.introduction }
                // Five lines high whatever it holds; a longer introduction scrolls inside.
                MultilineInputField {
                    id: introductionField
                    objectName: "editProfileIntroduction"
                    width: parent.width
                    name: "introduction"
                    initialValue: profileForm.introduction
                    hintText: Tr.profileIntroductionHint
                    minLines: 5
                    maxLines: 5
                    maxLength: 1000
                    onChanged: (text) => profileForm.introduction = text
                }
            }
        }
    }
    }
}
