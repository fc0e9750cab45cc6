// The sections of one channel's settings form, in the order the screen lists in `sections`. Place it inside
// the screen's PowerForm. A row pushes its page and reports it through rowOpened; after the link page saved,
// the mixin re-reads the channel and raises `model.reloaded`, on which the screen resets its form.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.PowerForm
import Korvella.WebPc.Components
import Korvella.Components
import Korvella.ChannelSettings

Column {
    id: root
    property string channelId: ""
    // Names of: name, description, category, link, permissions, invitations, commands, translation, notice,
    // slowMode, audioQuality, userLimit, subscriptions, delete.
    property var sections: []
    // The slow-mode section's title: "Speaking frequency" on the desktop panel, none on the mobile screen.
    property string slowModeTitle: ""
    readonly property alias model: model
    signal rowOpened(string row, string channelId, string communityId)
    signal deleteRequested(string channelId)

    function open(row, fromCategory) {
        if (model.openRow(row, fromCategory || "")) rowOpened(row, model.channelId, model.communityId)
    }

    ChannelSettingsSectionsMixin { id: model; channelId: root.channelId }

    Repeater {
        model: root.sections
        Loader {
            required property string modelData
            objectName: "section_" + modelData
            width: root.width
            active: !!sectionOf[modelData]
            sourceComponent: sectionOf[modelData] || null
            visible: !!item && item.implicitHeight > 0
            height: visible ? item.implicitHeight : 0
            readonly property var sectionOf: ({
                name: nameSection, description: descriptionSection, category: categorySection,
                link: linkSection, permissions: permissionSection, invitations: invitationSection,
                commands: commandSection, translation: translationSection, notice: noticeSection,
                slowMode: slowModeSection, audioQuality: audioSection, userLimit: userLimitSection,
                subscriptions: subscribedSection, "delete": deleteSection
            })
        }
    }

    Component {
        id: nameSection
        FormSection {
            title: Tr.chsetChannelName
            decorated: false
            verticalPadding: FormRules.mobileBrowser
            InputField {
                objectName: "channelNameField"
                name: "name"
                hintText: Tr.chsetChannelNameHint
                validator: (v) => {
                    const text = v === undefined || v === null ? "" : String(v)
                    if (text.length === 0) return Tr.chsetChannelNameHint
                    if (text.length > 1024) return Tr.chsetMaxLength1024
                    return null
                }
            }
        }
    }
    Component {
        id: descriptionSection
        FormSection {
            title: Tr.chsetChannelTheme
            decorated: false
            verticalPadding: FormRules.mobileBrowser
            MultilineInputField {
                objectName: "channelDescriptionField"
                name: "description"
                hintText: Tr.chsetDescriptionHint
                minLines: 4
                maxLines: 4
                maxLength: 1024
                validator: (v) => v !== undefined && v !== null && String(v).length > 1024 ? Tr.chsetMaxLength1024 : null
            }
        }
    }
    Component {
        id: categorySection
        FormSection {
            title: FormRules.desktopForm ? Tr.chsetChannelCategory : ""
            decorated: !FormRules.desktopForm
            Loader {
                width: parent.width
                sourceComponent: FormRules.mobileBrowser ? categoryField : categorySelector
            }
            // A channel without a category has no parent in the form: the selector shows "0", Uncategorized.
            Component {
                id: categorySelector
                AppDropDownButton {
                    objectName: "categorySelector"
                    name: "parent_id"
                    initialValue: "0"
                    items: model.categoryEntries
                }
            }
            Component {
                id: categoryField
                PowerFormItem {
                    id: parentField
                    name: "parent_id"
                    readonly property string current: value === undefined || value === null || value === "" ? "0" : String(value)
                    ListItemWithChevron {
                        objectName: "categoryRow"
                        width: parentField.width
                        title: Tr.chsetCategory
                        leadingIcon: 61969
                        trailingText: model.categoryName(parentField.current)
                        tapHandler: () => root.open("category", parentField.current)
                    }
                    Connections {
                        target: model
                        function onCategoryChosen(categoryId) { parentField.didChange(categoryId) }
                    }
                }
            }
        }
    }
    Component {
        id: linkSection
        FormSection {
            ListItemWithChevron {
                objectName: "linkRow"
                title: Tr.chsetChannelLink
                leading: Component {
                    ChannelIcon {
                        objectName: "linkTypeIcon"
                        channelId: model.channelId
                        type: model.channelType
                        flags: model.channelFlags
                        size: 24
                        color: Theme.tokens.colors.icon03
                    }
                }
                trailingText: model.linkText
                tapHandler: () => root.open("link")
            }
        }
    }
    Component {
        id: permissionSection
        PermissionBuilder {
            objectName: "permissionGate"
            channelId: root.channelId
            permissions: [Permission.ManageRoles]
            hideWhenDenied: true
            FormSection {
                objectName: "permissionSection"
                width: parent.width
                tips: model.permissionTips
                ListItemWithChevron {
                    objectName: "permissionRow"
                    title: model.permissionTitle
                    leadingIcon: 61857
                    tapHandler: () => root.open("permissions")
                }
            }
        }
    }
    Component {
        id: invitationSection
        FormSection {
            ListItemWithChevron {
                objectName: "invitationRow"
                title: Tr.chsetInvitationManagement
                leadingIcon: 61804
                tapHandler: () => root.open("invitations")
            }
        }
    }
    Component {
        id: commandSection
        FormSection {
            ListItemWithChevron {
                objectName: "commandRow"
                title: Tr.chsetQuickCommands
                leadingIcon: 61807
                tapHandler: () => root.open("commands")
            }
        }
    }
    Component {
        id: translationSection
        FormSection {
            TranslationSwitchListItem { channelId: root.channelId; asFormItem: true }
        }
    }
    Component {
        id: noticeSection
        PermissionBuilder {
            objectName: "noticeGate"
            communityId: model.communityId
            permissions: [Permission.ManageCommunity]
            hideWhenDenied: true
            FormSection {
                width: parent.width
                showDividers: false
                tips: Tr.chsetNoticeTips
                SwitchListItem {
                    objectName: "noticeSwitch"
                    name: "flags"
                    title: Tr.chsetNoticeChannel
                    leadingIcon: 61802
                }
            }
        }
    }
    Component {
        id: slowModeSection
        FormSection {
            title: root.slowModeTitle
            tips: Tr.chsetSlowModeTips
            SettingsSlider {
                objectName: "slowModeSlider"
                name: "rate_limit_per_user"
                title: Tr.chsetSlowModeCooldown
                stops: model.slowModeStops
                startValue: model.slowModeStart
                startIndex: model.nearestStop(stops, startValue)
            }
        }
    }
    Component {
        id: audioSection
        FormSection {
            title: Tr.chsetAudioQuality
            SettingsSlider {
                objectName: "bitrateSlider"
                name: "bitrate"
                title: Tr.chsetBitRate
                stops: model.bitrateStops
                startValue: model.bitrateStart
                startIndex: model.nearestStop(stops, startValue)
            }
        }
    }
    Component {
        id: userLimitSection
        FormSection {
            title: Tr.chsetUserLimit
            SettingsSlider {
                objectName: "userLimitSlider"
                name: "user_limit"
                title: Tr.chsetSubscriberNumber
                stops: model.userLimitStops
                startValue: model.userLimitStart
                startIndex: model.nearestStop(stops, startValue)
            }
        }
    }
    Component {
        id: subscribedSection
        FormSection {
            ListItemWithChevron {
                objectName: "subscribedRow"
                title: Tr.chsetSubscribedChannel
                tapHandler: () => root.open("subscriptions")
            }
        }
    }
    Component {
        id: deleteSection
        FormSection {
            ListItem {
                objectName: "deleteRow"
                title: Tr.deleteChannel
                titleItem: Component {
                    Text {
                        text: Tr.deleteChannel
                        textFormat: Text.PlainText
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 16
                        color: Theme.tokens.colors.schemesError
                    }
                }
                tapHandler: () => root.deleteRequested(model.channelId)
            }
        }
    }
}
