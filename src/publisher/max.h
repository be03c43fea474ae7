#pragma once
// The ad mediation wrapper of the publisher's shell. This build serves no ads: set-up and show/hide do
// nothing beyond a log line, and nothing in the game calls them. The event handlers log, and a failed load
// is retried after 2^min(6, failures) seconds, as the mediation service asks of its callers.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class max : public Behaviour {
public:
    void OnDestroy() override;

    // The scene's "max" component, found on first use.
    static max* Instance();

    std::string bannerAdUnitId = "hush-banner-none";
    std::string mrecAdUnitId = "hush-mrec-none";

    void InitializeBannerAds();
    void InitializeMRecAds();
    void LoadInterstitial() {}
    void ShowInterstitial() {}
    void LoadRewardedAd() {}
    void ShowRewardedAd() {}
    void ShowBanner() {}
    void HideBanner() {}
    void ShowMRec() {}
    void HideMRec() {}

    void OnInterstitialLoaded();
    void OnInterstitialLoadFailed(int errorCode);
    void OnRewardedAdLoaded();
    void OnRewardedAdLoadFailed(int errorCode);
    void OnBannerAdClicked();

    // Seconds before the next load after `failures` failed loads in a row.
    static float RetryDelay(int failures);
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;

    static void Register();

private:
    static inline ComponentRef<max> instance_;
};

}  // namespace hush
