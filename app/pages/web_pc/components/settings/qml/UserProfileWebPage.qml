// "User Profile": the avatar, nickname and introduction of the signed-in user. The unsaved-changes bar shows
// while the form differs from its start, and while it shows the dialog refuses to close or switch.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.PowerForm
import Korvella.L10n
import Korvella.Home.Profile
import Korvella.WebPc.Components
import Korvella.WebPc.Settings

Item {
    id: page
    objectName: "userProfileWebPage"
    readonly property alias primaryScroll: frame
    readonly property alias form: profileForm

    // A failed save has shown the service's message; the bar stays.
    EditProfileForm { id: profileForm }

    SettingsPageFrame {
        id: frame
        anchors.fill: parent
        heading: Tr.wpsUserProfile
        headingGap: 20
        // The fields start from the record, and again after "Cancel".
        Loader {
            id: fields
            width: parent.width
            active: profileForm.ready
            sourceComponent: Column {
                width: fields.width
                Item {
                    width: parent.width
                    height: 144
                    Rectangle {
                        id: avatar
                        objectName: "userProfileAvatar"
                        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
                        width: 100
                        height: 100
                        radius: 50
                        color: Theme.tokens.colors.fill03
                        // A picture just cropped is a local file until the save uploads it.
                        AppImage {
                            objectName: "userProfileAvatarImage"
                            readonly property bool local: profileForm.avatar.startsWith("/")
                            anchors.fill: parent
                            radius: 50
                            fit: AppImage.Cover
                            placeholderColor: Theme.tokens.colors.fill03
                            url: local ? "" : profileForm.avatar
                            file: local ? profileForm.avatar : ""
                        }
                        Rectangle {
                            x: parent.width - width + 2
                            y: parent.height - height + 2
                            width: 40
                            height: 40
                            radius: 20
                            color: Theme.tokens.colors.schemesSurfaceContainerLowest
                            KvlIcon {
                                anchors.centerIn: parent
                                codePoint: 0xF253
                                size: 24
                                color: Theme.tokens.colors.schemesOnSurfaceVariant
                            }
                        }
                        TapHandler {
                            onTapped: ImagePickerExtension.pickAndCropFile(1.0, function(file) {
                                if (file)
                                    profileForm.chooseAvatar(file)
                            })
                        }
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                    }
                }
                FormSection {
                    width: parent.width
                    title: Tr.profileNickname
                    PowerForm {
                        width: parent.width
                        height: nicknameField.implicitHeight
                        Component.onCompleted: initValue = { nickname: profileForm.nickname }
                        InputField {
                            id: nicknameField
                            objectName: "userProfileNickname"
                            width: parent.width
                            name: "nickname"
                            hintText: profileForm.username
                            onChanged: (text) => profileForm.nickname = text
                        }
                    }
                }
                FormSection {
                    width: parent.width
                    title: Tr.profilePersonalIntroduction
                    PowerForm {
                        width: parent.width
                        height: introductionField.implicitHeight
                        Component.onCompleted: initValue = { introduction: profileForm.introduction }
                        MultilineInputField {
                            id: introductionField
                            objectName: "userProfileIntroduction"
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
                Item { width: 1; height: 30 + 64 }
            }
        }
    }

    BottomPanel {
        objectName: "userProfileBottomPanel"
        leftInset: 32
        rightInset: 32
        hasChanges: profileForm.dirty
        cancelAction: function() {
            profileForm.reset()
            fields.active = false
            fields.active = Qt.binding(() => profileForm.ready)
        }
        saveAction: profileForm.dirty && !profileForm.saving ? function() { profileForm.save() } : null
    }
}
