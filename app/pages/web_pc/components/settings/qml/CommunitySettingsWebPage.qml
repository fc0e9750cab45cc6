// "Community Overview" of the desktop settings: icon, banner choice, name, introduction, welcome settings and
// the member's own notification level in one form; the bar's "Save" sends only what changed. Community fields
// are read-only without the right to manage the community.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.PowerForm
import Korvella.Components
import Korvella.WebPc.Components
import Korvella.WebPc.Settings

Item {
    id: page
    objectName: "communitySettingsWebPage"
    property var dialogModel: null
    readonly property string communityId: dialogModel ? dialogModel.communityId : ""
    readonly property alias model: overview
    readonly property alias formState: form.formState
    readonly property Flickable primaryScroll: frame
    readonly property var values: form.formState.values
    readonly property bool valid: overview.nameError(String(values.name === undefined ? overview.name : values.name)).length === 0
    // The bar shows only while the form differs from where it started.
    readonly property bool changed: { page.values; return Object.keys(form.formState.getPatchValues()).length > 0 }
    readonly property bool custom: overview.customBanner(Number(values.flags || 0))

    QtObject { id: life; property bool alive: true }
    Component.onDestruction: life.alive = false

    CommunitySettingsWebForm {
        id: overview
        communityId: page.communityId
        onPicked: (field, path) => form.formState.setFieldValue(field, path)
        // The saved values are the form's new start, so the guard lets the dialog close.
        onSaved: {
            form.formState.save()
            DialogHost.popRoute(page)
        }
        onRefused: (code) => { if (code === 2025) page.showNameConflict() }
    }

    function resetForm() {
        form.formState.reset()
        overview.clearPicked()
    }
    function chooseBanner(customChoice) {
        form.formState.setFieldValue("flags", overview.bannerFlags(Number(values.flags || 0), customChoice))
    }
    function save() {
        if (!page.valid || overview.busy) return
        const patch = form.formState.getPatchValues()
        if (!overview.needsReview(patch)) { overview.save(patch); return }
        const result = DialogHost.showConfirmationRoute({ title: Tr.coPrompt, subtitle: Tr.coReviewQuestion,
            okText: Tr.coSubmitReview, cancelText: Tr.coCancelChanges, barrierDismissible: true, dangerous: false,
            showCancel: true })
        result.finished.connect(function() {
            if (!life.alive) return
            if (result.hasValue && result.value === true) overview.save(form.formState.getPatchValues())
            else page.resetForm()
        })
    }
    function showNameConflict() {
        const result = DialogHost.showConfirmationRoute({ title: Tr.coPrompt, subtitle: Tr.coNameTooSimilar,
            okText: Tr.coDiscardChanges, cancelText: Tr.coEditAgain, barrierDismissible: true, dangerous: false,
            showCancel: true })
        result.finished.connect(function() {
            if (life.alive && result.hasValue && result.value === true) page.resetForm()
        })
    }

    component SectionTitle: Text {
        font { family: Theme.controls.fontFamily; pixelSize: 16; weight: Font.DemiBold }
        color: Theme.tokens.colors.text01
    }
    component Tip: Text {
        font { family: Theme.controls.fontFamily; pixelSize: 12 }
        color: Theme.tokens.colors.text03
        wrapMode: Text.Wrap
    }
    component Divider: Item {
        width: parent ? parent.width : 0
        height: 41
        Rectangle { y: 24; width: parent.width; height: 1; color: Theme.tokens.colors.schemesDividerLow }
    }
    component BannerCard: Rectangle {
        id: card
        property string title
        property bool selectedCard: false
        property var tapped: null
        default property alias item: holder.data
        width: Math.min(240, bannerRow.width)
        height: 161
        radius: 8
        color: "transparent"
        border { width: 1; color: Theme.tokens.colors.schemesOutlineVariant }
        clip: true
        Rectangle {
            id: holder
            width: parent.width
            height: parent.height - 40
            color: Theme.tokens.colors.schemesSurfaceContainerLow
            clip: true
        }
        Rectangle {
            y: parent.height - 40
            width: parent.width
            height: 40
            radius: 8
            color: card.selectedCard ? Qt.alpha(Theme.tokens.colors.schemesPrimary, 0.08) : Theme.tokens.colors.schemesDialogContainer
            Row {
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Rectangle {
                    width: 16; height: 16; radius: 8
                    anchors.verticalCenter: parent.verticalCenter
                    color: "transparent"
                    border { width: card.selectedCard ? 5 : 1
                             color: card.selectedCard ? Theme.tokens.colors.schemesPrimary : Theme.tokens.colors.border05 }
                }
                Text {
                    text: card.title
                    font { family: Theme.controls.fontFamily; pixelSize: 14 }
                    color: Theme.tokens.colors.text01
                }
            }
        }
        TapHandler { cursorShape: Qt.PointingHandCursor; onTapped: if (card.tapped) card.tapped() }
    }

    SettingsPageFrame {
        id: frame
        anchors.fill: parent
        heading: Tr.coTitle
        headingGap: 40

        PowerForm {
            id: form
            width: parent.width
            height: body.implicitHeight
            validateMode: ValidateMode.onChange
            initValue: overview.initialValues
            Column {
                id: body
                width: parent.width

                Item {
                    objectName: "overviewIconTile"
                    width: 92; height: 92
                    CommunityIcon {
                        visible: !values.icon
                        name: overview.name
                        size: 92
                        radius: 16
                    }
                    AppImage {
                        objectName: "overviewIconImage"
                        visible: !!values.icon
                        anchors.fill: parent
                        radius: 16
                        file: values.icon && values.icon === overview.pickedIcon ? overview.pickedIcon : ""
                        url: values.icon && values.icon !== overview.pickedIcon ? String(values.icon) : ""
                    }
                    AppIconButton {
                        objectName: "overviewIconDelete"
                        visible: !!values.icon && overview.canManage
                        anchors { right: parent.right; bottom: parent.bottom; margins: 8 }
                        variant: "black60"
                        glyph: 0xF170
                        tapHandler: () => form.formState.setFieldValue("icon", null)
                        KvlTooltip { message: Tr.cswDelete; direction: KvlTooltip.Up }
                    }
                }
                Column {
                    visible: overview.canManage
                    width: parent.width
                    topPadding: 8
                    spacing: 12
                    Tip { width: parent.width; text: Tr.cswIconTip }
                    AppOutlinedButton {
                        objectName: "overviewIconChange"
                        size: ButtonStyle.ButtonSize.Small
                        label: Tr.cswChange
                        pressHandler: () => overview.pickPicture("icon")
                    }
                }

                Item { width: 1; height: 32 }
                SectionTitle { text: Tr.coBanner }
                Item { width: 1; height: 12 }
                Flow {
                    id: bannerRow
                    objectName: "overviewBannerCards"
                    width: parent.width
                    spacing: 64
                    enabled: overview.canManage
                    BannerCard {
                        objectName: "defaultBannerCard"
                        title: Tr.coDefaultBanner
                        selectedCard: !page.custom
                        tapped: () => page.chooseBanner(false)
                        CommunityBanner { width: parent.width; flags: 0 }
                    }
                    BannerCard {
                        objectName: "customBannerCard"
                        title: Tr.coCustomBanner
                        selectedCard: page.custom
                        tapped: () => {
                            if (!page.custom) page.chooseBanner(true)
                            overview.pickPicture("banner_image")
                        }
                        Rectangle {
                            anchors.fill: parent
                            color: "transparent"
                            AppImage {
                                visible: !!values.banner_image
                                anchors.fill: parent
                                file: values.banner_image && values.banner_image === overview.pickedBanner ? overview.pickedBanner : ""
                                url: values.banner_image && values.banner_image !== overview.pickedBanner
                                        ? String(values.banner_image) : ""
                            }
                            Column {
                                visible: !values.banner_image
                                anchors.centerIn: parent
                                spacing: 6
                                KvlIcon { anchors.horizontalCenter: parent.horizontalCenter; codePoint: 0xF1E2; size: 32
                                          color: Theme.tokens.colors.icon02 }
                                Tip { text: Tr.cswBannerSize }
                            }
                        }
                    }
                }

                Item { width: 1; height: 32 }
                SectionTitle { text: Tr.coNameTitle }
                Item { width: 1; height: 12 }
                InputField {
                    objectName: "overviewNameField"
                    width: parent.width
                    name: "name"
                    enabled: overview.canManage
                    hintText: Tr.coNameHint
                    validator: (v) => { const e = overview.nameError(String(v || "")); return e.length ? e : null }
                    suffix: overview.verified ? verifiedBadge : null
                }
                Component {
                    id: verifiedBadge
                    AppTag {
                        objectName: "verifiedBadge"
                        isOfficial: true
                        showLabel: false
                        KvlTooltip { message: Tr.cswOfficialVerified }
                    }
                }
                Tip {
                    objectName: "verifiedNote"
                    visible: overview.verified
                    width: parent.width
                    topPadding: 8
                    text: Tr.coVerifiedNote
                }
                Item { width: 1; height: overview.pendingName.length > 0 ? 20 : 0 }
                Rectangle {
                    objectName: "pendingName"
                    visible: overview.pendingName.length > 0
                    width: parent.width
                    height: visible ? 52 : 0
                    radius: 8
                    color: "transparent"
                    border { width: 1; color: Theme.tokens.colors.schemesDividerLow }
                    Text {
                        anchors { left: parent.left; leftMargin: 16; right: review.left; rightMargin: 8
                                  verticalCenter: parent.verticalCenter }
                        elide: Text.ElideRight
                        text: overview.pendingName
                        font { family: Theme.controls.fontFamily; pixelSize: 14 }
                        color: Theme.tokens.colors.text01
                    }
                    Row {
                        id: review
                        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                        spacing: 4
                        KvlIcon { codePoint: 62170; size: 16; color: Theme.tokens.colors.orangePrimary }
                        Text {
                            text: Tr.coUnderReview
                            font { family: Theme.controls.fontFamily; pixelSize: 12 }
                            color: Theme.tokens.colors.orangePrimary
                        }
                        KvlTooltip { message: Tr.coUnderReviewToast }
                    }
                }

                Item { width: 1; height: 32 }
                SectionTitle { text: Tr.coIntroduction }
                Item { width: 1; height: 12 }
                MultilineInputField {
                    objectName: "overviewDescriptionField"
                    width: parent.width
                    name: "description"
                    enabled: overview.canManage
                    hintText: Tr.coIntroduction
                    minLines: 4
                    maxLines: 4
                    maxLength: 1000
                }
                Divider {}
                TitleWidget {
                    width: parent.width
                    title: Tr.coWelcomeSection
                    AppDropDownButton {
                        objectName: "welcomeChannelDropDown"
                        width: parent.width
                        name: "welcome_channel"
                        disabled: !overview.canManage
                        items: overview.welcomeChoices
                        hint: Tr.coWelcomeChannel
                        initialValue: ""
                    }
                    Item { width: 1; height: 24 }
                    FormSection {
                        width: parent.width
                        SwitchListItem {
                            objectName: "randomWelcomeSwitch"
                            name: "send_random_welcome_msg"
                            enabled: overview.canManage
                            title: Tr.coRandomWelcome
                            maxLines: 2
                        }
                    }
                }
                Divider {}
                RadioGroupField {
                    objectName: "notificationLevelField"
                    width: parent.width
                    name: "community_notification"
                    title: Tr.cswNotificationSettings
                    items: [{ title: Tr.notifyLevelAllMessage, value: 0 },
                            { title: Tr.notifyLevelOnlyMentions, value: 1 },
                            { title: Tr.notifyLevelNothing, value: 2 }]
                }
                // Room for the bar over the end of the page.
                Item { width: 1; height: 132 }
            }
        }
    }

    BottomPanel {
        objectName: "overviewBottomPanel"
        leftInset: 32
        rightInset: 32
        hasChanges: page.valid && page.changed
        cancelAction: function() { page.resetForm() }
        saveAction: overview.busy ? null : function() { page.save() }
    }
}
